/*
 * Checks the values of the catalogue tables against the ranges the pricing needs, and collects
 * every violation as a Problema instead of stopping at the first. RevisarValores looks up each
 * known table through a lookup function, builds a Renglon for each row and runs that table's
 * checks. A Renglon reads a field as a number and reports a cell that is not one. It files each
 * out-of-range value under the table, the row's key text from NombreFila and the field. The second
 * RevisarValores adapts a loaded catalogue to the lookup, and TextoProblema and
 * MensajeValoresFueraDeRango turn the list into text for the user.
 */
#include "data/revision.h"

#include <cmath>
#include <map>
#include <optional>

#include "core/formato.h"
#include "data/catalogo.h"
#include "data/errores.h"

namespace cv::datos {

namespace {

// Finite numbers go through TextoNumero; other values are written as words.
std::string Numero(double x) { return std::isfinite(x) ? TextoNumero(x) : (x > 0 ? "infinito" : "-infinito"); }

// The checks of one row: each reports under the table, the row's key and the field.
class Renglon {
public:
    // The row's key text is built once per row and reused in every problem the row reports.
    Renglon(std::vector<Problema>& salida, const Tabla& t, size_t i) : salida_(salida), t_(t), i_(i), fila_(NombreFila(t, i)) {}

    void Falla(const std::string& campo, std::string mensaje) {
        salida_.push_back({t_.Nombre(), fila_, campo, std::move(mensaje), i_});
    }

    // The number in a field; nothing for an empty cell or a field the table lacks, and a
    // problem for another text.
    std::optional<double> Valor(size_t pos) {
        // A position past the table's fields gives nothing, so a table with fewer fields is not
        // checked for the ones it lacks.
        if (pos >= t_.Campos().size()) return std::nullopt;
        const datos::Valor& v = t_.Fila(i_)[pos];
        if (v.EsNulo()) return std::nullopt;
        try {
            return v.ComoDouble();
        } catch (const ErrorCatalogo&) {
            Falla(t_.Campos()[pos], "el valor \"" + v.ComoTexto() + "\" no es un número");
            return std::nullopt;
        }
    }
    std::optional<double> Valor(const std::string& campo) {
        auto pos = t_.Posicion(campo);
        return pos ? Valor(*pos) : std::nullopt;
    }
    const std::string& Campo(size_t pos) const { return t_.Campos()[pos]; }
    std::string CampoDe(const std::string& nombre) const {
        auto pos = t_.Posicion(nombre);
        // Reports use the table's own spelling of the field when the field is found, otherwise the
        // name asked for.
        return pos ? t_.Campos()[*pos] : nombre;
    }

    // Ranges, each with the words a person checking the source needs.
    void Entre(const std::string& campo, std::optional<double> x, double de, double a, const char* unidad) {
        // The range is written negated so that NaN, for which every comparison is false, is
        // reported too.
        if (x && !(*x >= de && *x <= a))
            Falla(campo, "vale " + Numero(*x) + "; debe estar entre " + Numero(de) + " y " + Numero(a) + " " + unidad);
    }
    void PorMillar(const std::string& campo, std::optional<double> x) { Entre(campo, x, 0, 1000, "por millar"); }
    void Porcentaje(const std::string& campo, std::optional<double> x) { Entre(campo, x, 0, 100, "por ciento"); }
    void Proporcion(const std::string& campo, std::optional<double> x) { Entre(campo, x, 0, 1, "(una proporción: 0.05 es 5 %)"); }
    void Interes(const std::string& campo, std::optional<double> x) {
        if (x && !(*x > 0 && *x <= 100))
            Falla(campo, "vale " + Numero(*x) + "; una tasa de interés debe ser mayor que 0 y a lo más 100 por ciento");
    }
    void NoNegativo(const std::string& campo, std::optional<double> x, const char* que) {
        // Infinity fails this check along with negative values.
        if (x && !(*x >= 0 && std::isfinite(*x))) Falla(campo, "vale " + Numero(*x) + "; " + que + " no puede ser negativo");
    }
    void Entero(const std::string& campo, std::optional<double> x, int de, int a, const char* que) {
        // A fractional value fails through floor: 2.5 floors to 2 and is reported, while 12 passes
        // in a range of 0 to 99.
        if (x && !(*x >= de && *x <= a && std::floor(*x) == *x))
            Falla(campo, "vale " + Numero(*x) + "; " + que + " debe ser un número entero de " + std::to_string(de) + " a " +
                             std::to_string(a));
    }

private:
    std::vector<Problema>& salida_;
    const Tabla& t_;
    size_t i_;
    std::string fila_;
};

// Rates by age (positions 1 to 100 for ages 0 to 99). A death rate of 1000 per 1000 says that
// nobody lives on: it can only close the table, every later age 1000 as well.
void TasasPorEdad(Renglon& r, bool mortalidad) {
    int certeza = -1;  // first age with 1000
    for (int a = 0; a <= 99; ++a) {
        const size_t pos = static_cast<size_t>(a + 1);
        auto q = r.Valor(pos);
        // An empty cell is neither checked nor allowed to end a run of 1000s.
        if (!q) continue;
        r.PorMillar(r.Campo(pos), q);
        if (!mortalidad) continue;
        if (*q == 1000 && certeza < 0) certeza = a;
        // Only a later value inside the range counts as a break, since an out-of-range value was
        // just reported by PorMillar. Example: 1000 at age 97 and 999 at age 98 give one problem
        // under the field of age 97. Resetting certeza lets a later 1000 start a new run, which
        // can report again.
        if (certeza >= 0 && *q != 1000 && *q >= 0 && *q <= 1000) {
            r.Falla(r.Campo(static_cast<size_t>(certeza + 1)),
                    "vale 1000 por millar (nadie sobrevive) pero la tabla sigue en la edad " + std::to_string(a) + " con " +
                        Numero(*q) + "; 1000 solo puede cerrar la tabla");
            certeza = -1;
        }
    }
}

void Productos(Renglon& r) {
    r.Interes(r.CampoDe("Tasa de Interes Tecnica"), r.Valor("Tasa de Interes Tecnica"));
    r.Interes(r.CampoDe("Interes sobre Reservas"), r.Valor("Interes sobre Reservas"));
    r.PorMillar(r.CampoDe("Recargo fijo"), r.Valor("Recargo fijo"));
    r.NoNegativo(r.CampoDe("Gastos de Expedicion"), r.Valor("Gastos de Expedicion"), "un gasto de expedición");
    r.Entero(r.CampoDe("Años de crecimiento"), r.Valor("Años de crecimiento"), 0, 99, "los años de crecimiento");
    r.Proporcion(r.CampoDe("Recargo a la Prima Neta"), r.Valor("Recargo a la Prima Neta"));
}

void PlazoPorProducto(Renglon& r) {
    r.Entero(r.CampoDe("PlazoPago"), r.Valor("PlazoPago"), 1, 99, "un plazo");
    r.Entero(r.CampoDe("PlazoSeguro"), r.Valor("PlazoSeguro"), 1, 99, "un plazo");
}

void BeneficiosAdicionales(Renglon& r) {
    r.Entero(r.CampoDe("Edad Maxima"), r.Valor("Edad Maxima"), 0, 99, "una edad");
    r.Entero(r.CampoDe("Edad de Cancelacion"), r.Valor("Edad de Cancelacion"), 0, 99, "una edad");
}

void EsquemaComisiones(Renglon& r, size_t campos) {
    r.Entero(r.CampoDe("Plazo"), r.Valor("Plazo"), 1, 99, "un plazo de pago");
    // Fifteen tiers: the last policy year of the tier, then its commission in percent.
    for (size_t pos = 2; pos + 1 < campos && pos < 32; pos += 2) {
        r.Entero(r.Campo(pos), r.Valor(pos), 0, 32767, "el último año de un tramo");
        r.Porcentaje(r.Campo(pos + 1), r.Valor(pos + 1));
    }
}

void DescuentoVolumen(Renglon& r, size_t campos) {
    // Ten tiers: limit of the sum assured, column A and column B per 1000; the discount is A − B.
    for (size_t pos = 2; pos + 2 < campos && pos < 32; pos += 3) {
        r.NoNegativo(r.Campo(pos), r.Valor(pos), "un límite de suma asegurada");
        auto a = r.Valor(pos + 1), b = r.Valor(pos + 2);
        r.PorMillar(r.Campo(pos + 1), a);
        r.PorMillar(r.Campo(pos + 2), b);
        // The difference is checked only when both columns are in range, so one bad column gives
        // one problem. Example: A 12 and B 15 give −3, which is reported under A.
        if (a && b && *a >= 0 && *a <= 1000 && *b >= 0 && *b <= 1000 && !(*a - *b >= 0 && *a - *b < 1000))
            r.Falla(r.Campo(pos + 1), "el descuento del tramo (" + r.Campo(pos + 1) + " menos " + r.Campo(pos + 2) + ") vale " +
                                          Numero(*a - *b) + " por millar; debe ser de 0 a menos de 1000");
    }
}

void TarifasPorBeneficio(Renglon& r) {
    r.Entero(r.CampoDe("Plazo de Seguro"), r.Valor("Plazo de Seguro"), 1, 99, "un plazo");
    r.Entero(r.CampoDe("Plazo de Pago"), r.Valor("Plazo de Pago"), 1, 99, "un plazo");
}

void OpcionesGerenciales(Renglon& r) {
    const auto& campos = CamposOpcionesGerenciales();
    for (const auto& c : campos) {
        const std::string nombre = r.CampoDe(c);
        auto x = r.Valor(c);
        // Each field is classified by the start of its name, since rfind at position 0 is a prefix
        // test, and the first match wins. A field matching none of the prefixes is not checked.
        if (c.rfind("Tasa de Interes", 0) == 0)
            r.Interes(nombre, x);
        else if (c.rfind("Recargo", 0) == 0)
            r.Porcentaje(nombre, x);
        else if (c == "Edad Minima de Descuento")
            r.Entero(nombre, x, 0, 99, "una edad");
        else if (c.rfind("Años de Descuento", 0) == 0 || c == "Riesgo Preferente")
            r.Entero(nombre, x, 0, 99, "un descuento en años de edad");
        else if (c == "Participacion de la Compañia en Dividendos")
            r.Proporcion(nombre, x);
        else if (c.rfind("Primas de Dotal", 0) == 0)
            r.PorMillar(nombre, x);
        else if (c.rfind("Tope de Prima", 0) == 0)
            r.NoNegativo(nombre, x, "un tope de prima");
        else if (c.rfind("Derecho de Poliza", 0) == 0)
            r.NoNegativo(nombre, x, "un derecho de póliza");
    }
}

}  // namespace

const std::vector<std::string>& CamposClave(const std::string& tabla) {
    // Key fields by table name. They supply the words that name a row in messages.
    static const std::map<std::string, std::vector<std::string>> claves = {
        {"Productos", {"Id"}},
        {"Plazo por Producto", {"Id", "PlazoPago", "PlazoSeguro"}},
        {"Beneficios Adicionales", {"Id"}},
        {"Catalogo de Paquetes", {"Id"}},
        {"Esquema de Comisiones", {"Id", "Plazo"}},
        {"Tablas de Mortalidad", {"No"}},
        {"Descuento por Volumen", {"Id"}},
        {"Tarifas por Beneficio", {"Producto", "Id", "Plazo de Seguro", "Plazo de Pago", "Dotal", "Edad Alcanzada"}},
        {"Tarifas", {"No"}},
    };
    static const std::vector<std::string> ninguna;
    auto it = claves.find(tabla);
    // An unknown table gets the empty list. Both containers are static, so the returned reference
    // stays valid.
    return it == claves.end() ? ninguna : it->second;
}

std::string NombreFila(const Tabla& t, size_t fila) {
    std::string r;
    for (const auto& c : CamposClave(t.Nombre())) {
        auto pos = t.Posicion(c);
        if (!pos) continue;
        const Valor& v = t.Fila(fila)[*pos];
        // Example: a row of "Plazo por Producto" with Id 7, PlazoPago 10 and PlazoSeguro 20 reads
        // "Id 7, PlazoPago 10, PlazoSeguro 20". A key field the table lacks is left out, and an
        // empty cell shows as (vacío).
        r += (r.empty() ? "" : ", ") + t.Campos()[*pos] + " " + (v.EsNulo() ? std::string("(vacío)") : v.ComoTexto());
    }
    // A table without a key (the single record of the options, the report tables): its position.
    if (r.empty()) r = "registro " + std::to_string(fila + 1);
    return r;
}

std::string TextoProblema(const Problema& p) {
    std::string s;
    if (!p.tabla.empty()) s = "Tabla \"" + p.tabla + "\"";
    if (!p.fila.empty()) s += (s.empty() ? "" : ", ") + p.fila;
    if (!p.campo.empty()) s += (s.empty() ? "" : ", ") + std::string("campo \"") + p.campo + "\"";
    s += (s.empty() ? "" : ": ") + p.mensaje;
    // Empty parts are skipped along with their separators, and a final period is added unless one
    // is already there. Example: table Productos, row "Id 3", field "Recargo fijo" and message m
    // give: Tabla "Productos", Id 3, campo "Recargo fijo": m.
    if (!s.empty() && s.back() != '.') s += '.';
    return s;
}

std::vector<Problema> RevisarValores(const TablaPorNombre& tablas) {
    std::vector<Problema> r;
    // A table the lookup does not find is skipped, so a partial catalogue is checked only for the
    // tables it has.
    auto cada = [&](const char* nombre, auto&& revisar) {
        const Tabla* t = tablas(nombre);
        if (!t) return;
        for (size_t i = 0; i < t->NumFilas(); ++i) {
            Renglon renglon(r, *t, i);
            revisar(renglon, *t);
        }
    };
    // The order of these calls is the order of the problems in the result.
    cada("Productos", [](Renglon& x, const Tabla&) { Productos(x); });
    cada("Plazo por Producto", [](Renglon& x, const Tabla&) { PlazoPorProducto(x); });
    cada("Beneficios Adicionales", [](Renglon& x, const Tabla&) { BeneficiosAdicionales(x); });
    cada("Esquema de Comisiones", [](Renglon& x, const Tabla& t) { EsquemaComisiones(x, t.Campos().size()); });
    cada("Tablas de Mortalidad", [](Renglon& x, const Tabla&) { TasasPorEdad(x, true); });
    cada("Descuento por Volumen", [](Renglon& x, const Tabla& t) { DescuentoVolumen(x, t.Campos().size()); });
    cada("Tarifas por Beneficio", [](Renglon& x, const Tabla&) { TarifasPorBeneficio(x); });
    // The same age-rate checks, without the rule on 1000.
    cada("Tarifas", [](Renglon& x, const Tabla&) { TasasPorEdad(x, false); });
    // The engine reads the first record of the options.
    if (const Tabla* o = tablas("Opciones Gerenciales"); o && o->NumFilas() > 0) {
        Renglon renglon(r, *o, 0);
        OpcionesGerenciales(renglon);
    }
    return r;
}

std::vector<Problema> RevisarValores(const CatalogoProductos& c) {
    return RevisarValores([&c](const std::string& nombre) -> const Tabla* {
        // Bound record sets are matched by the name of their source table. Productos and Plazo por
        // Producto come from the catalogue's own table pointers.
        for (const RecordSet* rs : {&c.datBeneficiosAdicionales, &c.datEsquemaComisiones, &c.datTablasMortalidad,
                                    &c.datDescuentoVolumen, &c.datTarifasBeneficio, &c.datTarifas, &c.datOpcionesGerenciales})
            if (rs->Vinculado() && rs->Fuente().Nombre() == nombre) return &rs->Fuente();
        if (nombre == "Productos") return c.tablaProductos.get();
        if (nombre == "Plazo por Producto") return c.tablaPlazoPorProducto.get();
        return nullptr;
    });
}

std::string MensajeValoresFueraDeRango(const std::string& archivo, const std::vector<Problema>& problemas) {
    constexpr size_t kMostrados = 10;
    std::string m = "La base de datos " + archivo + " tiene valores imposibles y no se usa:";
    for (size_t i = 0; i < problemas.size() && i < kMostrados; ++i) m += "\n" + TextoProblema(problemas[i]);
    // Only the first ten problems are listed. With 13 problems the message shows 10 of them and
    // "(y 3 valores más fuera de rango)".
    if (problemas.size() > kMostrados)
        m += "\n(y " + std::to_string(problemas.size() - kMostrados) + " valores más fuera de rango)";
    return m;
}

}  // namespace cv::datos
