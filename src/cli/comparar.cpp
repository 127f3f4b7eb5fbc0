/*
 * Compares two product databases in two ways. Table by table, it reports fields and rows added,
 * removed or changed. By pricing, every quote that the walk over either database calculates is
 * priced under both. CompararCatalogos gathers the table changes from CompararTablas and the
 * premiums from Recorrer into a ResultadoComparacion, and ImprimirComparacion writes it as JSON,
 * CSV or text. Rows pair up by datos::NombreFila and quotes by Consulta::Clave.
 */
#include "cli/comparar.h"

#include <cmath>
#include <map>

#include "cli/recorrido.h"
#include "core/formato.h"
#include "data/errores.h"
#include "data/revision.h"

namespace cv::cli {

using datos::Tabla;
using datos::Valor;

namespace {

// The tables of a database in binding order, by their names.
std::vector<std::shared_ptr<const Tabla>> Tablas(const datos::CatalogoProductos& c) {
    // The aliasing shared_ptr constructor with an empty owner gives non-owning pointers to tables
    // the catalog holds, so the catalog must outlive the list. Recordsets that are not bound are
    // left out of the list.
    std::vector<std::shared_ptr<const Tabla>> r = {c.tablaProductos, c.tablaPlazoPorProducto};
    for (const datos::RecordSet* rs :
         {&c.datBeneficiosAdicionales, &c.datCatalogoPaquetes, &c.datEsquemaComisiones, &c.datTablasMortalidad,
          &c.datDescuentoVolumen, &c.datTarifasBeneficio, &c.datTarifas, &c.datOpcionesGerenciales, &c.datCrystalReports,
          &c.datReportsCrystal, &c.datTarifario})
        if (rs->Vinculado()) r.push_back(std::shared_ptr<const Tabla>(std::shared_ptr<const Tabla>{}, &rs->Fuente()));
    return r;
}

// A null value is shown as "(vacío)".
std::string TextoValor(const Valor& v) { return v.EsNulo() ? "(vacío)" : v.ComoTexto(); }

// Equal as the engine reads them: numbers as numbers (5.5 and "5.5" alike), other texts byte
// for byte, empty only with empty.
bool Iguales(const Valor& a, const Valor& b) {
    if (a.EsNulo() || b.EsNulo()) return a.EsNulo() && b.EsNulo();
    // Two texts compare byte for byte even when both look numeric: "5.50" and "5.5" differ.
    if (a.EsTexto() && b.EsTexto()) return a.ComoTexto() == b.ComoTexto();
    return a.Comparar(b) == 0;
}

// Rows by key; a key seen again gets its order ("Id 1 (2.º)").
std::map<std::string, size_t> PorClave(const Tabla& t, std::vector<std::string>& orden) {
    std::map<std::string, size_t> r;
    for (size_t i = 0; i < t.NumFilas(); ++i) {
        std::string k = datos::NombreFila(t, i);
        // Three rows named "Id 1" become "Id 1", "Id 1 (2.º)" and "Id 1 (3.º)", so duplicate keys
        // pair between the two databases by their order of appearance.
        for (int n = 2; r.count(k); ++n) k = datos::NombreFila(t, i) + " (" + std::to_string(n) + ".º)";
        r.emplace(k, i);
        orden.push_back(k);
    }
    return r;
}

// A row's name for a reader: its key and, when it has one, its "Nombre".
std::string ConNombre(const Tabla& t, size_t i, const std::string& clave) {
    // Falls back to "Descripcion" when the table has no "Nombre".
    auto pos = t.Posicion("Nombre");
    if (!pos) pos = t.Posicion("Descripcion");
    if (!pos || t.Fila(i)[*pos].EsNulo()) return clave;
    return clave + " (" + t.Fila(i)[*pos].ComoTexto() + ")";
}

std::string Importe(double x) { return Formatear(x, "#,##0.00"); }

}  // namespace

std::vector<Cambio> CompararTablas(const datos::CatalogoProductos& a, const datos::CatalogoProductos& b) {
    std::vector<Cambio> r;
    const auto ta = Tablas(a), tb = Tablas(b);
    // Tables are paired by their position in the binding-order list; tables past the shorter list
    // are not compared.
    for (size_t k = 0; k < ta.size() && k < tb.size(); ++k) {
        const Tabla& x = *ta[k];
        const Tabla& y = *tb[k];
        const std::string& tabla = x.Nombre();
        // Field-level changes carry no row; rows are then compared only on the fields both tables
        // share.
        for (const auto& c : x.Campos())
            if (!y.Posicion(c)) r.push_back({Cambio::Tipo::Eliminado, tabla, "", c, "", ""});
        for (const auto& c : y.Campos())
            if (!x.Posicion(c)) r.push_back({Cambio::Tipo::Agregado, tabla, "", c, "", ""});
        std::vector<std::string> ordenA, ordenB;
        const auto fa = PorClave(x, ordenA), fb = PorClave(y, ordenB);
        for (const auto& clave : ordenA) {
            const size_t i = fa.at(clave);
            auto j = fb.find(clave);
            if (j == fb.end()) {
                r.push_back({Cambio::Tipo::Eliminado, tabla, ConNombre(x, i, clave), "", "", ""});
                continue;
            }
            for (size_t c = 0; c < x.Campos().size(); ++c) {
                auto d = y.Posicion(x.Campos()[c]);
                if (!d) continue;
                const Valor& va = x.Fila(i)[c];
                const Valor& vb = y.Fila(j->second)[*d];
                // A changed value is reported under the bare key, while an added or removed row
                // also gets its name.
                if (!Iguales(va, vb)) r.push_back({Cambio::Tipo::Modificado, tabla, clave, x.Campos()[c], TextoValor(va), TextoValor(vb)});
            }
        }
        for (const auto& clave : ordenB)
            if (!fa.count(clave)) r.push_back({Cambio::Tipo::Agregado, tabla, ConNombre(y, fb.at(clave), clave), "", "", ""});
    }
    return r;
}

ResultadoComparacion CompararCatalogos(std::shared_ptr<const datos::CatalogoProductos> a,
                                       std::shared_ptr<const datos::CatalogoProductos> b, const Fecha& hoy,
                                       const std::filesystem::path& carpeta) {
    ResultadoComparacion r;
    r.cambios = CompararTablas(*a, *b);

    // Every quote the window builds with either database, priced with each.
    struct Precio {
        std::string texto, moneda;
        std::optional<double> a, b;
    };
    struct Calculada {
        std::string clave, texto, moneda;
        double prima;
    };
    auto recorrer = [&](const std::shared_ptr<const datos::CatalogoProductos>& c) {
        // One vector per walked product, indexed by the k that Recorrer passes; only quotes with a
        // calculated outcome are kept.
        std::vector<std::vector<Calculada>> porProducto(ProductosRecorridos(*c));
        Recorrer(c, hoy, carpeta, [&](size_t k, const Consulta& q, const Resultado& x, Cotizador&) {
            if (x.desenlace == Desenlace::Calculada) porProducto[k].push_back({q.Clave(), q.Texto(), q.linea->moneda, x.primaAnual});
        });
        return porProducto;
    };
    std::map<std::string, Precio> precios;
    // A's walk fills the text and currency; B's is used only for keys that A did not calculate.
    for (auto& v : recorrer(a))
        for (auto& x : v) {
            Precio& p = precios[x.clave];
            p.texto = std::move(x.texto);
            p.moneda = std::move(x.moneda);
            p.a = x.prima;
        }
    for (auto& v : recorrer(b))
        for (auto& x : v) {
            Precio& p = precios[x.clave];
            if (p.texto.empty()) {
                p.texto = std::move(x.texto);
                p.moneda = std::move(x.moneda);
            }
            p.b = x.prima;
        }
    // The map visits keys in sorted order, and only a strictly larger change replaces the current
    // one, so ties go to the first key.
    for (const auto& [clave, p] : precios) {
        if (!p.a) {
            ++r.soloEnB;
            continue;
        }
        if (!p.b) {
            ++r.soloEnA;
            continue;
        }
        ++r.comparadas;
        // A difference under half a cent counts as unchanged: 100.004 against 100.000 is not
        // counted as distinct.
        if (std::fabs(*p.b - *p.a) < 0.005) continue;
        ++r.distintas;
        CambioPrima c{p.texto, p.moneda, *p.a, *p.b};
        // A prior premium of zero or less ranks as an infinite relative change, so such a quote
        // wins the relative ranking.
        auto relativo = [](const CambioPrima& x) { return x.antes > 0 ? std::fabs(x.Relativo()) : HUGE_VAL; };
        if (!r.mayorRelativo || relativo(c) > relativo(*r.mayorRelativo)) r.mayorRelativo = c;
        if (!r.mayorImporte || std::fabs(c.despues - c.antes) > std::fabs(r.mayorImporte->despues - r.mayorImporte->antes))
            r.mayorImporte = c;
    }
    return r;
}

void ImprimirComparacion(const datos::CatalogoProductos& a, const datos::CatalogoProductos& b, const ResultadoComparacion& r,
                         Formato f, std::ostream& out) {
    auto tipo = [](Cambio::Tipo t) {
        return t == Cambio::Tipo::Agregado ? "agregado" : t == Cambio::Tipo::Eliminado ? "eliminado" : "modificado";
    };
    auto porcentaje = [](const CambioPrima& c) {
        // A relative change cannot be shown without a positive prior premium.
        return c.antes > 0 ? Formatear(100 * c.Relativo(), "0.00") + " %" : std::string("(antes 0)");
    };
    if (f == Formato::Json) {
        // Writes null when no quote changed.
        auto prima = [&](const char* clave, const std::optional<CambioPrima>& c) {
            out << "," << TextoJson(clave) << ":";
            if (!c) {
                out << "null";
                return;
            }
            out << "{\"cotizacion\":" << TextoJson(c->cotizacion) << ",\"moneda\":" << TextoJson(c->moneda)
                << ",\"antes\":" << TextoJson(Formatear(c->antes, "0.00")) << ",\"despues\":" << TextoJson(Formatear(c->despues, "0.00"))
                << ",\"cambio_relativo\":" << (c->antes > 0 ? TextoNumero(c->Relativo()) : std::string("null")) << "}";
        };
        out << "{\"tipo\":\"comparacion\",\"a\":{\"base_datos\":" << TextoJson(a.ruta.string()) << ",\"huella\":" << TextoJson(a.huella)
            << "},\"b\":{\"base_datos\":" << TextoJson(b.ruta.string()) << ",\"huella\":" << TextoJson(b.huella) << "},\"cambios\":[";
        for (size_t i = 0; i < r.cambios.size(); ++i) {
            const Cambio& c = r.cambios[i];
            out << (i ? "," : "") << "{\"tabla\":" << TextoJson(c.tabla) << ",\"fila\":" << TextoJson(c.fila)
                << ",\"campo\":" << TextoJson(c.campo) << ",\"cambio\":" << TextoJson(tipo(c.tipo))
                << ",\"antes\":" << TextoJson(c.antes) << ",\"despues\":" << TextoJson(c.despues) << "}";
        }
        out << "],\"primas\":{\"comparadas\":" << r.comparadas << ",\"distintas\":" << r.distintas << ",\"solo_en_a\":" << r.soloEnA
            << ",\"solo_en_b\":" << r.soloEnB;
        prima("mayor_cambio", r.mayorRelativo);
        prima("mayor_cambio_importe", r.mayorImporte);
        out << "}}\n";
        return;
    }
    if (f == Formato::Csv) {
        // CSV rows end in CRLF; the change kind is one of three fixed words and is written
        // unquoted.
        out << "tabla,fila,campo,cambio,antes,despues\r\n";
        for (const Cambio& c : r.cambios)
            out << CampoCsv(c.tabla) << "," << CampoCsv(c.fila) << "," << CampoCsv(c.campo) << "," << tipo(c.tipo) << ","
                << CampoCsv(c.antes) << "," << CampoCsv(c.despues) << "\r\n";
        return;
    }
    out << "A: " << a.ruta.string() << " (huella " << a.huella << ")\n";
    out << "B: " << b.ruta.string() << " (huella " << b.huella << ")\n";
    if (r.cambios.empty()) {
        out << "Las tablas son iguales.\n";
    } else {
        std::string tabla;
        for (const Cambio& c : r.cambios) {
            // A table heading is printed when the table name changes; CompararTablas emits each
            // table's changes together.
            if (c.tabla != tabla) {
                tabla = c.tabla;
                out << tabla << "\n";
            }
            // An empty row marks a field added or removed.
            if (c.fila.empty())
                out << "  campo \"" << c.campo << "\" " << (c.tipo == Cambio::Tipo::Agregado ? "agregado" : "eliminado") << "\n";
            else if (c.tipo == Cambio::Tipo::Modificado)
                out << "  " << c.fila << ", campo \"" << c.campo << "\": " << c.antes << " -> " << c.despues << "\n";
            else
                out << "  " << tipo(c.tipo) << ": " << c.fila << "\n";
        }
    }
    out << "Primas: " << r.comparadas << " cotizaciones comparadas, " << r.distintas << " cambian";
    if (r.soloEnA || r.soloEnB) out << "; " << r.soloEnA << " solo se cotizan con A y " << r.soloEnB << " solo con B";
    out << "\n";
    if (r.mayorRelativo) {
        const CambioPrima& c = *r.mayorRelativo;
        out << "  Mayor cambio: " << porcentaje(c) << ", prima anual " << Importe(c.antes) << " -> " << Importe(c.despues) << " " << c.moneda
            << "\n    en " << c.cotizacion << "\n";
    }
    // The largest change in amount is printed only when it is a different quote from the largest
    // relative change.
    if (r.mayorImporte && r.mayorRelativo && r.mayorImporte->cotizacion != r.mayorRelativo->cotizacion) {
        const CambioPrima& c = *r.mayorImporte;
        out << "  Mayor cambio en importe: " << Importe(c.despues - c.antes) << " " << c.moneda << " (" << porcentaje(c)
            << "), prima anual " << Importe(c.antes) << " -> " << Importe(c.despues) << "\n    en " << c.cotizacion << "\n";
    }
}

}  // namespace cv::cli
