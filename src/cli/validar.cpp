/*
 * Checks a product catalogue for data the quote engine or the window would stumble on, and prints
 * what it finds as text, JSON or CSV. ValidarCatalogo first takes the problems from
 * datos::RevisarValores. It then runs Recorrer, whose callback gets each quote's outcome, and
 * stores engine errors and invalid figures by product. Next a Revision checks the tables (Tablas)
 * and the walked lines (Lineas) against that walk. Every finding passes through one Lista, which
 * reports each key once and counts the repeats, so quote problems that differ only in their
 * numbers are merged.
 */
#include "cli/validar.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "data/errores.h"
#include "quote/lineas.h"

namespace cv::cli {

using datos::Problema;
using datos::RecordSet;
using datos::Tabla;
using datos::Valor;

namespace {

// The premium and surrender methods the engine computes; any other prices nothing.
const std::set<int> kMetodosPrima = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 99};
// Both sets are checked in Producto after truncating the value to int, so 2.7 is taken as method
// 2.
const std::set<int> kMetodosRescate = {0, 1, 2, 3, 4, 6, 10, 11, 12};

// Gives nullopt only when ComoDouble throws datos::ErrorCatalogo; any other exception passes
// through. Callers that must tell a null cell from a non-numeric one check EsNulo first (see
// Requerido).
std::optional<double> Numero(const Valor& v) {
    try {
        return v.ComoDouble();
    } catch (const datos::ErrorCatalogo&) {
        return std::nullopt;
    }
}

std::string Texto(double x) { return TextoNumero(x); }

// A message with its numbers taken out: the same failure at other ages and terms.
std::string SinNumeros(const std::string& m) {
    std::string r;
    // Each run of digits becomes one '#': "edad 45, plazo 20" gives "edad #, plazo #", and "1.5"
    // gives "#.#" because the dot breaks the run. The result is used as a merge key for engine
    // errors.
    for (char c : m)
        if (c < '0' || c > '9')
            r += c;
        else if (r.empty() || r.back() != '#')
            r += '#';
    return r;
}

// Reads only front and back, so it assumes ascending ages: {30, 31, 45} gives "de 30 a 45 años"
// and {30} gives "a la edad 30". Gaps between the ends are not shown.
std::string Rango(const std::vector<int>& edades) {
    if (edades.empty()) return "";
    if (edades.front() == edades.back()) return "a la edad " + std::to_string(edades.front());
    return "de " + std::to_string(edades.front()) + " a " + std::to_string(edades.back()) + " años";
}

// The problems found, each reported once: the same place and kind again only counts.
class Lista {
public:
    // The default key joins tabla, fila, campo and mensaje with 0x1F, so two problems merge only
    // when all four match. Callers pass their own key when the message holds text that would keep
    // repeats apart.
    void Agregar(Problema p, std::string clave = {}) {
        if (clave.empty()) clave = p.tabla + '\x1f' + p.fila + '\x1f' + p.campo + '\x1f' + p.mensaje;
        // indices_ maps a key to its position in problemas_. A repeat only increments veces_, so
        // the wording and fila of the first occurrence are what gets reported.
        auto [it, nuevo] = indices_.emplace(std::move(clave), problemas_.size());
        if (nuevo) {
            problemas_.push_back(std::move(p));
            veces_.push_back(1);
        } else {
            ++veces_[it->second];
        }
    }
    // Moves problemas_ out, so call it once, after the last Agregar. Only problems with an empty
    // tabla (those found while quoting) get a count: veces 3 appends " (lo mismo en 2 cotizaciones
    // más)", and veces 2 the singular form.
    std::vector<Problema> Terminar() {
        for (size_t i = 0; i < problemas_.size(); ++i)
            if (veces_[i] > 1 && problemas_[i].tabla.empty())
                problemas_[i].mensaje += " (lo mismo en " + std::to_string(veces_[i] - 1) +
                                         (veces_[i] == 2 ? " cotización más)" : " cotizaciones más)");
        return std::move(problemas_);
    }

private:
    std::map<std::string, size_t> indices_;
    // Parallel to veces_: veces_[i] counts how many times problemas_[i] was added.
    std::vector<Problema> problemas_;
    std::vector<long> veces_;
};

class Revision {
public:
    // opcion gives 0 when the column is missing, the table is empty or the first-row cell is not
    // numeric; otherwise it rounds, so 2.6 becomes 3. A set-back of 0 gives EdadesCalculo fewer
    // distinct ages.
    Revision(const datos::CatalogoProductos& c, Lista& lista) : c_(c), l_(lista) {
        const Tabla& o = c.datOpcionesGerenciales.Fuente();
        auto opcion = [&](const char* nombre) {
            auto pos = o.Posicion(nombre);
            if (!pos || o.NumFilas() == 0) return 0;
            auto x = Numero(o.Fila(0)[*pos]);
            return x ? static_cast<int>(std::lround(*x)) : 0;
        };
        edadMinima_ = opcion("Edad Minima de Descuento");
        noFumador_ = opcion("Años de Descuento por no fumador");
        mujer_ = opcion("Años de Descuento por mujer");
        preferente_ = opcion("Riesgo Preferente");
        // "Tarifas por Beneficio" by its search key; the first row of a key is the one found.
        const Tabla& tb = c.datTarifasBeneficio.Fuente();
        // emplace keeps the first row of each key, and later duplicates are ignored. Tarifa looks
        // rows up here instead of scanning the table.
        for (size_t i = 0; i < tb.NumFilas(); ++i) tarifasBeneficio_.emplace(ClaveBeneficio(tb, i), i);
    }

    void Tablas(const Recorrido& r);
    void Lineas(const Recorrido& r);

private:
    // The fields of a row, by name.
    static const Valor& Campo(const Tabla& t, size_t fila, const char* campo) {
        // A single null Valor, returned when the column does not exist. Callers can then read a
        // missing field as empty, and the reference stays valid because the object is static.
        static const Valor kNulo;
        auto pos = t.Posicion(campo);
        return pos ? t.Fila(fila)[*pos] : kNulo;
    }
    void Falla(const Tabla& t, size_t fila, const std::string& campo, std::string mensaje) {
        l_.Agregar({t.Nombre(), datos::NombreFila(t, fila), campo, std::move(mensaje), fila});
    }
    // A value the engine reads as a number: present and numeric.
    std::optional<double> Requerido(const Tabla& t, size_t fila, const char* campo, const std::string& para) {
        // A missing column returns nullopt without reporting anything, because Campo gives the
        // null sentinel. Only a present column whose cell is null or non-numeric is reported. The
        // message names the column as the table spells it and ends with para, the reason the value
        // is needed.
        const Valor& v = Campo(t, fila, campo);
        auto pos = t.Posicion(campo);
        if (!pos) return std::nullopt;
        if (v.EsNulo()) {
            Falla(t, fila, t.Campos()[*pos], "falta el valor; " + para);
            return std::nullopt;
        }
        auto x = Numero(v);
        if (!x) Falla(t, fila, t.Campos()[*pos], "el valor \"" + v.ComoTexto() + "\" no es un número; " + para);
        return x;
    }
    void Bandera(const Tabla& t, size_t fila, const char* campo, const std::string& para) {
        // Reports any number other than exactly 0 or 1, such as 2 or 0.5. A null or non-numeric
        // cell has already been reported once by Requerido.
        auto x = Requerido(t, fila, campo, para);
        if (x && *x != 0 && *x != 1) Falla(t, fila, t.Campos()[*t.Posicion(campo)], "vale " + Texto(*x) + "; debe ser 0 o 1");
    }

    void Producto(size_t fila, std::map<std::string, size_t>& ids, std::map<std::string, size_t>& nombres);
    void Mortalidad(const Valor& clave, const std::string& producto, const char* campoProducto, size_t filaProducto);
    void Volumen(const Valor& clave, size_t filaProducto);
    void Beneficio(const std::string& id, const std::string& donde);
    void Comisiones(const std::string& tabla, const std::map<int, std::string>& plazos);
    void Tarifa(const LineaRecorrida& l, const LineaRecorrida::ConBeneficio& cb);

    static std::string ClaveBeneficio(const std::string& producto, const std::string& id, const Valor& seguro,
                                      const Valor& pago, const Valor& dotal, const Valor& ea) {
        // The 0x1F separators keep "1"+"23" apart from "12"+"3". The four Valor parts go through
        // datos::ClaveCanonica, so a key built from a table row (constructor) and one built from a
        // saved line's integers (Tarifa) match when their values match.
        const char s = '\x1f';
        return producto + s + id + s + datos::ClaveCanonica(seguro) + s + datos::ClaveCanonica(pago) + s +
               datos::ClaveCanonica(dotal) + s + datos::ClaveCanonica(ea);
    }
    static std::string ClaveBeneficio(const Tabla& t, size_t i) {
        return ClaveBeneficio(Campo(t, i, "Producto").ComoTexto(), Campo(t, i, "Id").ComoTexto(), Campo(t, i, "Plazo de Seguro"),
                              Campo(t, i, "Plazo de Pago"), Campo(t, i, "Dotal"), Campo(t, i, "Edad Alcanzada"));
    }
    // The product's row in "Productos".
    std::optional<size_t> FilaProducto(const std::string& id) const {
        // Linear scan that returns the first row whose Id text matches exactly, so a later row
        // with a duplicate Id is never returned.
        const Tabla& t = *c_.tablaProductos;
        for (size_t i = 0; i < t.NumFilas(); ++i)
            if (Campo(t, i, "Id").ComoTexto() == id) return i;
        return std::nullopt;
    }
    // Rating ages of an age for every prospect the window allows (smoker or not, either sex,
    // preferred risk or not), when the product applies the set-backs.
    std::set<int> EdadesCalculo(int edad, bool descuentos) const {
        // Every combination of the three set-backs, raised to at least edadMinima_. With edad 20,
        // noFumador_ 2, mujer_ 3, preferente_ 1 and edadMinima_ 18, the raw values are 20, 19, 18,
        // 17, 16, 15 and 14, and the floor lifts everything below 18, giving {18, 19, 20}.
        if (!descuentos) return {edad};
        std::set<int> r;
        for (int nf : {0, noFumador_})
            for (int m : {0, mujer_})
                for (int p : {0, preferente_}) r.insert(std::max(edad - nf - m - p, edadMinima_));
        return r;
    }

    const datos::CatalogoProductos& c_;
    Lista& l_;
    // The set-backs and minimum rating age, read once from the management options in the
    // constructor.
    int edadMinima_ = 0, noFumador_ = 0, mujer_ = 0, preferente_ = 0;
    std::map<std::string, size_t> tarifasBeneficio_;
    std::set<std::string> revisadas_;  // mortality rows, discount records, riders already looked at
};

// ids and nombres last for the whole product loop, so each row is compared with the earlier ones.
// The first row with a given Id or name is the one left unreported.
void Revision::Tablas(const Recorrido& r) {
    const Tabla& p = *c_.tablaProductos;
    std::map<std::string, size_t> ids, nombres;
    for (size_t i = 0; i < p.NumFilas(); ++i) Producto(i, ids, nombres);

    // Terms the window would refuse as soon as they are chosen.
    const Tabla& pp = *c_.tablaPlazoPorProducto;
    for (size_t i = 0; i < pp.NumFilas(); ++i) {
        auto pago = Requerido(pp, i, "PlazoPago", "la ventana lista los plazos de pago del producto");
        auto seguro = Requerido(pp, i, "PlazoSeguro", "la ventana pone el plazo de seguro del plazo de pago");
        // Compared only when both terms are numeric. Equal terms pass: pago 20 with seguro 20 is
        // fine, while pago 25 with seguro 20 is reported.
        if (pago && seguro && *pago > *seguro)
            Falla(pp, i, "PlazoPago", "el plazo de pago (" + Texto(*pago) + ") es mayor que el de seguro (" + Texto(*seguro) +
                                          "): la ventana rechaza la línea");
    }

    // The management options, read by every calculation.
    const Tabla& o = c_.datOpcionesGerenciales.Fuente();
    // Only row 0 is checked, the same row the constructor reads. An empty options table is not
    // reported here.
    if (o.NumFilas() > 0)
        for (const auto& nombre : datos::CamposOpcionesGerenciales())
            Requerido(o, 0, nombre.c_str(), "el motor lee las opciones gerenciales en cada cotización");

    // The riders the window offers.
    std::set<std::string> ofrecidos;
    // Only riders that appear on some walked line are checked, in the order of CajasBeneficio. A
    // rider that no line offers produces no problem.
    for (const auto& l : r.lineas)
        for (const auto& b : l.beneficios) ofrecidos.insert(b.beneficio);
    for (const auto& caja : cotizacion::CajasBeneficio())
        if (ofrecidos.count(caja.clave)) Beneficio(caja.id, caja.clave);
}

void Revision::Producto(size_t i, std::map<std::string, size_t>& ids, std::map<std::string, size_t>& nombres) {
    const Tabla& t = *c_.tablaProductos;
    const std::string id = Campo(t, i, "Id").ComoTexto();
    const std::string moneda = Campo(t, i, "Moneda").ComoTexto();
    const std::string nombre = Campo(t, i, "Nombre").ComoTexto();
    // emplace fails on a repeated Id, so the second and later rows with that Id are reported,
    // never the first.
    if (!ids.emplace(id, i).second) Falla(t, i, "Id", "hay otro producto con el mismo Id; el programa usa el primero");
    if (moneda != "Pesos" && moneda != "Dólares")
        Falla(t, i, "Moneda", "vale \"" + moneda + "\"; la ventana solo lista productos en Pesos o en Dólares: este no se puede cotizar");
    if (Recortar(nombre).empty())
        Falla(t, i, "Nombre", "falta el nombre; la lista de productos de la ventana lo muestra y lo busca por él");
    else if (!nombres.emplace(moneda + '\x1f' + nombre, i).second)
        Falla(t, i, "Nombre", "hay otro producto en " + moneda + " con el mismo nombre; la ventana elige el producto por su nombre y toma el primero");

    const std::string para = "el motor lo lee en cada cotización del producto";
    for (const char* campo : {"Tasa de Interes Tecnica", "Interes sobre Reservas", "Recargo fijo", "Gastos de Expedicion",
                              "Años de crecimiento", "Recargo a la Prima Neta"})
        Requerido(t, i, campo, para);
    // Truncated before the lookup, so 3.9 passes as method 3. A non-numeric value was already
    // reported by Requerido and skips this check.
    if (auto m = Requerido(t, i, "Calculo de prima", para); m && !kMetodosPrima.count(static_cast<int>(*m)))
        Falla(t, i, "Calculo de prima", "vale " + Texto(*m) + "; no es un método de prima del programa y la prima quedaría en 0");
    if (auto m = Requerido(t, i, "Calculo de rescate", para); m && !kMetodosRescate.count(static_cast<int>(*m)))
        Falla(t, i, "Calculo de rescate", "vale " + Texto(*m) + "; no es un método de rescate del programa y no habría valores de rescate");
    Bandera(t, i, "Aplicacion de Descuentos", para);
    Bandera(t, i, "Descuento por Dividendos", para);

    // Products in any other currency were reported above and get none of the reference checks that
    // follow.
    const bool usado = moneda == "Pesos" || moneda == "Dólares";
    if (!usado) return;
    // codigo is the Id as ValorNumericoSeguro reads it, with 0 as the fallback given. The value 16
    // selects the special paths below.
    const double codigo = ValorNumericoSeguro(id, 0);
    Mortalidad(Campo(t, i, "Tabla de Mortalidad (prima)"), id, "Tabla de Mortalidad (prima)", i);
    Mortalidad(Campo(t, i, "Tabla de Mortalidad (rescate)"), id, "Tabla de Mortalidad (rescate)", i);
    // The plan that returns its premiums also reads rows 15 and 8 by number.
    if (codigo == 16)
        for (int fila : {15, 8}) Mortalidad(Valor(fila), id, nullptr, i);
    if (auto v = Requerido(t, i, "Descuento por Volumen", para)) {
        // Rejects fractions and values beyond ±32767, such as 12.5 or 40000. An integer such as 12
        // is looked up as an int64 Valor.
        if (std::floor(*v) != *v || std::fabs(*v) > 32767)
            Falla(t, i, "Descuento por Volumen", "vale " + Texto(*v) + "; debe ser la clave entera de un registro de \"Descuento por Volumen\"");
        else
            Volumen(Valor(static_cast<int64_t>(*v)), i);
    }
    // Product 16 uses schedule "16" whatever its Tabla de Comisiones cell holds. For that product
    // the missing schedule is reported on Id. Schedules are matched on the text of column 0 of
    // Esquema de Comisiones.
    const std::string comisiones = codigo == 16 ? std::string("16") : Campo(t, i, "Tabla de Comisiones").ComoTexto();
    const Tabla& ec = c_.datEsquemaComisiones.Fuente();
    bool hay = false;
    for (size_t k = 0; k < ec.NumFilas() && !hay; ++k) hay = ec.Fila(k)[0].ComoTexto() == comisiones;
    if (!hay)
        Falla(t, i, codigo == 16 ? "Id" : "Tabla de Comisiones",
              "no hay esquema de comisiones \"" + comisiones + "\" en \"Esquema de Comisiones\"");
    // Every product except the one whose trimmed Id is "6" needs at least one Plazo por Producto
    // row whose Id text equals its own.
    if (Recortar(id) != "6") {
        const Tabla& pp = *c_.tablaPlazoPorProducto;
        bool plazos = false;
        for (size_t k = 0; k < pp.NumFilas() && !plazos; ++k) plazos = Campo(pp, k, "Id").ComoTexto() == id;
        if (!plazos) Falla(t, i, "Id", "no tiene plazos en \"Plazo por Producto\": la ventana no lo puede cotizar");
    }
}

void Revision::Mortalidad(const Valor& clave, const std::string& producto, const char* campoProducto, size_t filaProducto) {
    // Buscar runs on a local RecordSet taken from the catalogue. A miss is reported on the product
    // row: on the named field when one is given, otherwise on Id for the fixed rows of plan 16.
    RecordSet m = c_.datTablasMortalidad;
    const Tabla& tm = m.Fuente();
    const std::string texto = clave.ComoTexto();
    if (!m.Buscar(clave)) {
        if (campoProducto)
            Falla(*c_.tablaProductos, filaProducto, campoProducto, "la tabla de mortalidad \"" + texto + "\" no está en \"Tablas de Mortalidad\"");
        else
            Falla(*c_.tablaProductos, filaProducto, "Id",
                  "el plan con devolución de primas lee la tabla de mortalidad " + texto + ", que no está en \"Tablas de Mortalidad\"");
        return;
    }
    // Each mortality key is checked only once. Later products that share the table return here, so
    // a gap is reported once, with the first product that used it.
    if (!revisadas_.insert("m" + datos::ClaveCanonica(clave)).second) return;
    // Every calculation of the product loads the rates of ages 1 to 99.
    size_t fila = 0;
    // Finds the row for reporting by comparing column 0 through ClaveCanonica; the first match is
    // used.
    for (size_t k = 0; k < tm.NumFilas(); ++k)
        if (datos::ClaveCanonica(tm.Fila(k)[0]) == datos::ClaveCanonica(clave)) {
            fila = k;
            break;
        }
    // Age a sits in column a+1, so age 1 is column 2 and age 99 is column 100. A table with fewer
    // columns is checked only as far as its columns go.
    for (size_t a = 1; a <= 99 && a + 1 < tm.Campos().size(); ++a) {
        const Valor& q = tm.Fila(fila)[a + 1];
        if (q.EsNulo())
            Falla(tm, fila, tm.Campos()[a + 1],
                  "falta la tasa de la edad " + std::to_string(a) + "; el motor carga las edades 1 a 99 en cada cotización del producto " + producto);
    }
}

void Revision::Volumen(const Valor& clave, size_t filaProducto) {
    RecordSet dv = c_.datDescuentoVolumen;
    const std::string texto = clave.ComoTexto();
    if (!dv.Buscar(clave)) {
        Falla(*c_.tablaProductos, filaProducto, "Descuento por Volumen", "el registro \"" + texto + "\" no está en \"Descuento por Volumen\"");
        return;
    }
    // Uses the same check-once rule as mortality. The prefix "v" keeps a volume key from colliding
    // with a mortality key ("m") of the same value.
    if (!revisadas_.insert("v" + datos::ClaveCanonica(clave)).second) return;
    const Tabla& t = dv.Fuente();
    size_t fila = 0;
    for (size_t k = 0; k < t.NumFilas(); ++k)
        if (datos::ClaveCanonica(t.Fila(k)[0]) == datos::ClaveCanonica(clave)) {
            fila = k;
            break;
        }
    // Tiers of limit, column A and column B, read until a limit of 0 closes them.
    const std::string para = "el motor lee los tramos hasta el de límite 0";
    double anterior = 0;
    for (size_t n = 1; n <= 10; ++n) {
        // Each tier takes three columns after the two leading ones: tier 1 is columns 2–4 and tier
        // 10 is columns 29–31. The loop stops when a tier's third column would be past the end.
        const size_t pos = 3 * (n - 1) + 2;
        if (pos + 2 >= t.Campos().size()) break;
        auto limite = Requerido(t, fila, t.Campos()[pos].c_str(), para);
        Requerido(t, fila, t.Campos()[pos + 1].c_str(), para);
        Requerido(t, fila, t.Campos()[pos + 2].c_str(), para);
        // All three cells are checked first. A missing or non-numeric limit, already reported by
        // Requerido, then ends the walk, and a limit of 0 is the normal close.
        if (!limite) return;
        if (*limite == 0) return;  // closed
        // Limits must rise strictly: 100, 500, 0 passes, while 100, 100 is reported at tier 2 and
        // the walk stops there.
        if (*limite <= anterior) {
            Falla(t, fila, t.Campos()[pos],
                  "el límite del tramo " + std::to_string(n) + " (" + Texto(*limite) + ") no es mayor que el del tramo anterior (" +
                      Texto(anterior) + "): los tramos deben subir hasta cerrar con un límite 0");
            return;
        }
        anterior = *limite;
    }
    // Reached when the tiers or the columns run out without a limit of 0. The field is left empty
    // because no single cell is at fault.
    Falla(t, fila, "", "los diez tramos tienen límite y ninguno lo cierra con 0: el motor no puede leer el descuento");
}

void Revision::Beneficio(const std::string& id, const std::string& donde) {
    RecordSet b = c_.datBeneficiosAdicionales;
    if (!b.Buscar(Valor(id))) {
        // Reported under a fixed table name and an "Id " label because there is no row to point
        // to. donde is the rider's key as the window lists it.
        l_.Agregar({"Beneficios Adicionales", "Id " + id, "", "falta el beneficio " + donde + ", que la ventana ofrece"});
        return;
    }
    const Tabla& t = b.Fuente();
    size_t fila = 0;
    for (size_t k = 0; k < t.NumFilas(); ++k)
        if (datos::ClaveCanonica(Campo(t, k, "Id")) == datos::ClaveCanonica(Valor(id))) {
            fila = k;
            break;
        }
    const std::string para = "el motor lo lee al cotizar el beneficio";
    if (Recortar(Campo(t, fila, "Nombre").ComoTexto()).empty())
        Falla(t, fila, "Nombre", "falta el nombre; la propuesta lo imprime en la lista de coberturas");
    auto maxima = Requerido(t, fila, "Edad Maxima", para);
    auto cancelacion = Requerido(t, fila, "Edad de Cancelacion", para);
    // The cancellation age may equal the maximum age. Only a smaller one is reported, for example
    // maxima 65 with cancelacion 60.
    if (maxima && cancelacion && *cancelacion < *maxima)
        Falla(t, fila, "Edad de Cancelacion", "la edad de cancelación (" + Texto(*cancelacion) + ") es menor que la edad máxima (" +
                                                  Texto(*maxima) + ")");
    Bandera(t, fila, "Aplican Descuentos en Edad", para);
    Bandera(t, fila, "Aplican Incrementos", para);
}

void Revision::Comisiones(const std::string& tabla, const std::map<int, std::string>& plazos) {
    // "Id = tabla And Plazo >= m", in the order of Id and Plazo: the first row found.
    const Tabla& t = c_.datEsquemaComisiones.Fuente();
    // First pass: find whether the schedule exists and its largest numeric Plazo, which the
    // message quotes when a payment term has no row.
    bool hayTabla = false;
    double mayor = 0;
    for (size_t k = 0; k < t.NumFilas(); ++k) {
        if (t.Fila(k)[0].ComoTexto() != tabla) continue;
        hayTabla = true;
        if (auto plazo = Numero(t.Fila(k)[1])) mayor = std::max(mayor, *plazo);
    }
    if (!hayTabla) return;  // said once, for the product
    // Takes the first row in table order whose Plazo is at least m. With rows of Plazo 5, 10 and
    // 20, m 12 gets the 20 row and m 25 gets none.
    auto filaDe = [&](int m) -> std::optional<size_t> {
        for (size_t k = 0; k < t.NumFilas(); ++k) {
            if (t.Fila(k)[0].ComoTexto() != tabla) continue;
            auto plazo = Numero(t.Fila(k)[1]);
            if (plazo && *plazo >= m) return k;
        }
        return std::nullopt;
    };
    // Payment years without a row, and for each row the longest payment it serves.
    std::vector<int> sinRenglon;
    std::string dondeSin;
    std::map<size_t, std::pair<int, std::string>> porFila;
    // plazos is ordered by years, so sinRenglon ends up sorted and the message shows its smallest
    // and largest, for example "de 25 a 30 años". dondeSin is the origin of the first term without
    // a row.
    for (const auto& [m, donde] : plazos) {
        auto fila = filaDe(m);
        if (!fila) {
            if (sinRenglon.empty()) dondeSin = donde;
            sinRenglon.push_back(m);
            continue;
        }
        // For each row, porFila keeps the longest term it serves and where that term came from. If
        // m 12 and m 15 both map to the 20 row, 15 is kept, since it needs the most covered years.
        auto& x = porFila[*fila];
        if (m >= x.first) x = {m, donde};
    }
    if (!sinRenglon.empty()) {
        const std::string plazosTexto = sinRenglon.size() == 1 ? "de " + std::to_string(sinRenglon.front()) + " años"
                                                               : "de " + std::to_string(sinRenglon.front()) + " a " +
                                                                     std::to_string(sinRenglon.back()) + " años";
        l_.Agregar({t.Nombre(), "Id " + tabla, "Plazo",
                    "no hay renglón para un plazo de pago " + plazosTexto + " (el mayor es " + Texto(mayor) + "): " + dondeSin +
                        " no se puede calcular"});
    }
    const std::string para = "el motor lee los quince tramos del esquema";
    for (const auto& [fila, x] : porFila) {
        const auto& [m, donde] = x;
        int cubre = 0, ultimo = 0;
        // Tramo t uses columns 2t (its last year) and 2t+1, so tramo 1 is columns 2–3 and tramo 15
        // is columns 30–31. Empty or non-positive ends are skipped; they do not close the list.
        for (size_t tramo = 1; tramo <= 15; ++tramo) {
            const size_t pos = 2 * tramo;
            if (pos + 1 >= t.Campos().size()) break;
            auto hasta = Requerido(t, fila, t.Campos()[pos].c_str(), para);
            Requerido(t, fila, t.Campos()[pos + 1].c_str(), para);
            if (!hasta || *hasta <= 0) continue;
            // Ends above 99 count as 99, the same cap applied to m below, so a tramo ending at 120
            // covers a 99-year term.
            const int h = static_cast<int>(std::min(*hasta, 99.0));
            // Each tramo must end after the highest end so far: ends of 5, 10 and 8 report tramo
            // 3.
            if (h <= ultimo)
                Falla(t, fila, t.Campos()[pos], "el tramo " + std::to_string(tramo) + " termina en el año " + Texto(*hasta) +
                                                    ", que no pasa del tramo anterior (" + std::to_string(ultimo) + "): no se aplica");
            ultimo = std::max(ultimo, h);
            cubre = std::max(cubre, h);
        }
        // For example, tramos ending at 5 and 10 with m 15 report that the years after 10 have no
        // commission. A term above 99 needs coverage only to year 99.
        if (cubre < std::min(m, 99))
            Falla(t, fila, "", "los tramos llegan al año " + std::to_string(cubre) + " y " + donde + " paga " + std::to_string(m) +
                                   " años: los años siguientes quedarían sin comisión");
    }
}

void Revision::Tarifa(const LineaRecorrida& l, const LineaRecorrida::ConBeneficio& cb) {
    const LineaCotizacion& g = *cb.guardada;
    const std::string& producto = g.Producto;
    // Product 6 takes the contracting-party branch below. Product 16 looks up its rider rows under
    // product key "1".
    const bool educacional = ValorNumericoSeguro(producto, 0) == 6;
    const std::string clave = ValorNumericoSeguro(producto, 0) == 16 ? std::string("1") : producto;
    auto fp = FilaProducto(producto);
    // Set-backs apply only when the product's flag is exactly 1. A missing product row or a
    // non-numeric flag counts as off.
    const bool descuentosProducto = fp && Numero(Campo(*c_.tablaProductos, *fp, "Aplicacion de Descuentos")).value_or(0) == 1;
    const std::string donde = "la ventana ofrece el beneficio " + cb.beneficio + " con " + l.base.Texto() + " " + Rango(cb.edades);
    // Checks rider slots 1 to 10 of the saved line, and an empty Id means the slot is unused. Slot
    // 0 is never read.
    for (int s = 1; s <= 10; ++s) {
        const std::string& id = g.Beneficio[static_cast<size_t>(s)];
        if (id.empty()) continue;
        const std::string k = ClaveBeneficio(clave, id, Valor(int64_t{g.PlazoSeguro}), Valor(int64_t{g.PlazoPago}),
                                             Valor(int64_t{g.Dotal}), Valor(int64_t{g.EdadAlcanzada}));
        const Tabla& tb = c_.datTarifasBeneficio.Fuente();
        auto it = tarifasBeneficio_.find(k);
        if (it == tarifasBeneficio_.end()) {
            const std::string fila = "Producto " + clave + ", Id " + id + ", Plazo de Seguro " + std::to_string(g.PlazoSeguro) +
                                     ", Plazo de Pago " + std::to_string(g.PlazoPago) + ", Dotal " + std::to_string(g.Dotal) +
                                     ", Edad Alcanzada " + std::to_string(g.EdadAlcanzada);
            // The explicit key leaves donde out, so one missing row reached from many ages or
            // lines is reported only once.
            l_.Agregar({tb.Nombre(), fila, "", "falta el renglón: " + donde + " y el motor lo dejaría sin prima"},
                       tb.Nombre() + '\x1f' + fila + "\x1f" "falta");
            continue;
        }
        const Valor& tablaTarifas = Campo(tb, it->second, "Tabla de Tarifas");
        RecordSet tarifas = c_.datTarifas;
        // Keyed by the Tarifas por Beneficio row and a "sin tarifa" tag, so each row naming an
        // absent tariff is reported once.
        if (!tarifas.Buscar(tablaTarifas)) {
            l_.Agregar({tb.Nombre(), datos::NombreFila(tb, it->second), "Tabla de Tarifas",
                        "la tarifa \"" + tablaTarifas.ComoTexto() + "\" no está en \"Tarifas\": " + donde + " y el motor lo dejaría sin prima",
                        it->second},
                       tb.Nombre() + '\x1f' + datos::NombreFila(tb, it->second) + "\x1f" "sin tarifa");
            continue;
        }
        // The ages whose rate the engine reads for this rider.
        RecordSet b = c_.datBeneficiosAdicionales;
        if (!b.Buscar(Valor(id))) continue;  // said with the riders
        // The rider's age set-backs apply only when the value is exactly 1. A missing or
        // non-numeric value counts as off.
        const bool descuentosBeneficio = Numero(b.Campo("Aplican Descuentos en Edad")).value_or(0) == 1;
        std::set<int> edades;
        std::set<int> contratante;
        // Tutor ages arrive as text and are converted with std::stoi, which throws when the text
        // does not begin with a number.
        for (const auto& t : cb.tutores) contratante.insert(std::stoi(t));
        for (int a : cb.edades) {
            const int numero = static_cast<int>(ValorNumericoSeguro(id, 0));
            // In product 6, riders 1 and 9 (with rider set-backs) or rider 8 (without) are rated
            // on the contracting party. A prospect aged 18 or more counts as one, and the tutors'
            // ages are added in every case.
            const bool porContratante = educacional && ((descuentosBeneficio && (numero == 1 || numero == 9)) || (!descuentosBeneficio && numero == 8));
            if (porContratante) {
                // The contracting party: the prospect when adult, else the parent or tutor.
                if (a >= 18) edades.insert(a);
                edades.insert(contratante.begin(), contratante.end());
            } else if (descuentosBeneficio) {
                // With rider set-backs, the ages go through EdadesCalculo, which applies the
                // product's set-backs only when the product flag is on.
                for (int x : EdadesCalculo(a, descuentosProducto)) edades.insert(x);
            } else {
                // Otherwise the age itself is used, with 0 read as 1, so a newborn's rate is
                // looked up at age 1.
                edades.insert(std::max(a, 1));
            }
        }
        const Tabla& tt = tarifas.Fuente();
        size_t fila = 0;
        for (size_t k2 = 0; k2 < tt.NumFilas(); ++k2)
            if (datos::ClaveCanonica(tt.Fila(k2)[0]) == datos::ClaveCanonica(tablaTarifas)) {
                fila = k2;
                break;
            }
        for (int a : edades) {
            // Skips ages outside 0–99 and ages past the table's columns. Age a is column a+1, as
            // in the mortality check.
            if (a < 0 || a > 99 || static_cast<size_t>(a) + 1 >= tt.Campos().size()) continue;
            // The key includes the age but not donde, so each missing rate is reported once
            // however many lines read it.
            if (tt.Fila(fila)[static_cast<size_t>(a) + 1].EsNulo())
                l_.Agregar({tt.Nombre(), datos::NombreFila(tt, fila), tt.Campos()[static_cast<size_t>(a) + 1],
                            "falta la tasa de la edad " + std::to_string(a) + ": " + donde + " y el motor la lee", fila},
                           tt.Nombre() + '\x1f' + datos::NombreFila(tt, fila) + '\x1f' + std::to_string(a) + "\x1f" "falta");
        }
    }
}

void Revision::Lineas(const Recorrido& r) {
    std::map<std::string, std::map<int, std::string>> comisiones;  // payment years by schedule, with where first seen
    for (const LineaRecorrida& l : r.lineas) {
        // Lines with no saved line, or whose product has no row in Productos, are skipped.
        if (!l.guardada) continue;
        const LineaCotizacion& g = *l.guardada;
        // The commission schedule of the payment years, at every age (attained-age plans pay to
        // the attained age).
        auto fp = FilaProducto(g.Producto);
        if (!fp) continue;
        const std::string tabla = ValorNumericoSeguro(g.Producto, 0) == 16
                                      ? std::string("16")
                                      : Campo(*c_.tablaProductos, *fp, "Tabla de Comisiones").ComoTexto();
        for (int edad : l.edades) {
            // For attained-age plans (EdadAlcanzada 1) the payment years are PlazoPago minus the
            // age, so PlazoPago 65 at age 40 gives 25. Otherwise PlazoPago is used as is. emplace
            // keeps the first place a term was seen, for the message.
            const int m = g.EdadAlcanzada == 1 ? g.PlazoPago - edad : g.PlazoPago;
            comisiones[tabla].emplace(m, l.base.Texto() + " a la edad " + std::to_string(edad));
        }
        for (const auto& cb : l.beneficios)
            if (cb.guardada) Tarifa(l, cb);
    }
    // Schedules are checked only after every line is gathered, so each schedule gets one call with
    // all the terms it must cover.
    for (const auto& [tabla, plazos] : comisiones) Comisiones(tabla, plazos);
}

}  // namespace

ResultadoValidacion ValidarCatalogo(std::shared_ptr<const datos::CatalogoProductos> catalogo, const Fecha& hoy,
                                    const std::filesystem::path& carpeta) {
    ResultadoValidacion res;
    Lista lista;
    // The problems from datos::RevisarValores go in first, so they lead the report and win over
    // any later duplicate key.
    for (auto& p : datos::RevisarValores(*catalogo)) lista.Agregar(std::move(p));

    // Problems of the quotes, kept by product so that they come out in the window's order.
    std::vector<std::vector<std::pair<Problema, std::string>>> precios(ProductosRecorridos(*catalogo));
    res.recorrido = Recorrer(catalogo, hoy, carpeta, [&](size_t k, const Consulta& q, const Resultado& r, Cotizador& cot) {
        auto& v = precios[k];
        if (r.desenlace == Desenlace::ErrorMotor) {
            // The key is the message with its digits collapsed by SinNumeros, so the same failure
            // at other ages and terms merges, and Terminar appends how many more quotes hit it.
            v.push_back({{"", q.Texto(), "", "el motor no la calcula: " + r.mensaje}, "motor\x1f" + SinNumeros(r.mensaje)});
        } else if (r.desenlace == Desenlace::Calculada) {
            for (const auto& [que, valor] : cot.FigurasInvalidas()) {
                // tipo is the text before " del año ", so "Prima del año 5" keys as "Prima" and
                // one bad figure across many years merges. A value starting with "0 (" is worded
                // as being zero and gets a separate key.
                std::string tipo = que.substr(0, que.find(" del año "));
                const bool cero = valor.rfind("0 (", 0) == 0;
                v.push_back({{"", q.Texto(), "", que + (cero ? " es " + valor : " vale " + valor + " y no puede serlo")},
                             "cifra\x1f" + tipo + (cero ? "\x1f" "cero" : "")});
            }
        }
    });

    // The table checks run after the walk because Tablas and Lineas read res.recorrido. Their
    // problems come before the quote problems added next.
    Revision revision(*catalogo, lista);
    revision.Tablas(res.recorrido);
    revision.Lineas(res.recorrido);
    for (const auto& id : res.recorrido.productosSinMoneda) (void)id;  // said with "Productos"
    // Quote problems go in last, product by product. Lista keeps the first of each key and counts
    // the rest.
    for (auto& v : precios)
        for (auto& [p, clave] : v) lista.Agregar(std::move(p), std::move(clave));
    res.problemas = lista.Terminar();

    // Counts distinct products among the walked lines. combinacionesBeneficios adds up the rider
    // entries of every line.
    std::set<std::string> productos;
    for (const auto& l : res.recorrido.lineas) {
        productos.insert(l.base.producto);
        res.combinacionesBeneficios += l.beneficios.size();
    }
    res.productos = productos.size();
    return res;
}

void ImprimirValidacion(const datos::CatalogoProductos& c, const ResultadoValidacion& r, Formato f, std::ostream& out) {
    const Recorrido& w = r.recorrido;
    // JSON: a single-line object with the walk's counts and a problemas array. Every string passes
    // through TextoJson, and "texto" carries datos::TextoProblema's rendering next to the separate
    // fields.
    if (f == Formato::Json) {
        out << "{\"tipo\":\"validacion\",\"base_datos\":" << TextoJson(c.ruta.string()) << ",\"huella\":" << TextoJson(c.huella)
            << ",\"productos\":" << r.productos << ",\"lineas\":" << w.lineas.size()
            << ",\"cotizaciones\":" << w.cotizaciones << ",\"calculadas\":" << w.calculadas
            << ",\"rechazadas_por_la_ventana\":" << w.rechazadas << ",\"con_error\":" << w.errores << ",\"problemas\":[";
        for (size_t i = 0; i < r.problemas.size(); ++i) {
            const Problema& p = r.problemas[i];
            out << (i ? "," : "") << "{\"tabla\":" << TextoJson(p.tabla) << ",\"fila\":" << TextoJson(p.fila)
                << ",\"campo\":" << TextoJson(p.campo) << ",\"mensaje\":" << TextoJson(p.mensaje)
                << ",\"texto\":" << TextoJson(datos::TextoProblema(p)) << "}";
        }
        out << "]}\n";
        return;
    }
    if (f == Formato::Csv) {
        // CSV: a header, then one row per problem with CRLF line ends and each cell passed through
        // CampoCsv. The counts are left out.
        out << "tabla,fila,campo,mensaje\r\n";
        for (const Problema& p : r.problemas)
            out << CampoCsv(p.tabla) << "," << CampoCsv(p.fila) << "," << CampoCsv(p.campo) << "," << CampoCsv(p.mensaje) << "\r\n";
        return;
    }
    // Text: the path, c.huella and the counts, then either "Sin problemas." or the total followed
    // by each problem indented two spaces.
    out << "Base de datos: " << c.ruta.string() << "\n";
    out << "Huella: " << c.huella << "\n";
    out << "Revisados: " << r.productos << " productos, " << w.lineas.size() << " líneas de plazo e incremento, "
        << r.combinacionesBeneficios << " líneas con beneficio; " << w.cotizaciones << " cotizaciones (" << w.calculadas
        << " calculadas, " << w.rechazadas << " que la ventana no acepta, " << w.errores << " con error)\n";
    if (r.problemas.empty()) {
        out << "Sin problemas.\n";
        return;
    }
    out << "Problemas: " << r.problemas.size() << "\n";
    for (const Problema& p : r.problemas) out << "  " << datos::TextoProblema(p) << "\n";
}

}  // namespace cv::cli
