/*
 * Walks every product of a catalogue through quoting to find which terms, ages, riders and sums
 * are priced, refused or make the engine fail. Recorrer spreads products over worker threads, and
 * each thread owns one Cotizador. RecorrerProducto probes each base line at ages 0 to 70, then
 * each rider on the line taken at the most ages. After that it quotes riders alone, rider
 * combinations, a second prospect, the global premium and the volume-discount sums. Consulta turns
 * each probe into a Peticion and a deduplication key, and Cotizador classifies the outcome.
 * Per-product tallies are merged back in product order.
 */
#include "cli/recorrido.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <map>
#include <thread>

#include "core/formato.h"
#include "core/texto.h"
#include "data/errores.h"
#include "engine/errores.h"
#include "quote/corrida.h"
#include "quote/lineas.h"

namespace cv::cli {

// Fields in the order sexo, fuma, riesgoSelecto and texto, as ComoPeticion and Texto read them.
// This prospect drives every probe; the other one is only quoted on a line alone, at
// representative ages and sums.
const Prospecto kProspectoEdadReal{"M", "si", false, "hombre fumador"};
const Prospecto kProspectoEdadMenor{"F", "no", true, "mujer no fumadora de riesgo selecto"};

namespace {

// The ages the window accepts for a prospect.
constexpr int kEdadMinima = 0, kEdadMaxima = 70;
// The attained ages the educational product offers and the child ages it takes them for.
const char* const kEdadesAlcanzadas[] = {"15", "18", "22"};
// Child ages 0 through 18 inclusive are tried for each attained age: 19 parent lines per attained
// age, 57 for the three.
constexpr int kEdadMenorMaxima = 18;
// Parent's or tutor's ages for BITF and CAF: the youngest, one between, the oldest of each.
const std::vector<std::string> kTutores = {"18", "40", "55", "65"};
// The only tutor age used while probing a BITF or CAF rider and for combinations; the full
// kTutores list is tried only for each rider alone.
const std::string kTutorProbado = "40";

bool ConTutor(const std::vector<std::string>& beneficios) {
    return std::any_of(beneficios.begin(), beneficios.end(), [](const std::string& b) { return b == "BITF" || b == "CAF"; });
}

// Any currency other than "Pesos" gets the smaller default; the same holds for the premium below.
std::string SumaPorOmision(const std::string& moneda) { return moneda == "Pesos" ? "1000000" : "100000"; }
std::string PrimaPorOmision(const std::string& moneda) { return moneda == "Pesos" ? "20000" : "2000"; }

std::string Unir(const std::vector<std::string>& v, const char* sep) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : sep) + x;
    return s;
}

// set_intersection needs both inputs sorted ascending; the age lists are filled in rising order,
// so they are.
std::vector<int> Comunes(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> r;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r));
    return r;
}

// One sum in each tier of the product's volume discount: the tiers a quote can fall in. Sums
// beyond any a person would quote are left out.
std::vector<std::string> SumasPorTramo(const datos::CatalogoProductos& c, const std::string& producto, const std::string& moneda) {
    std::vector<std::string> r;
    datos::RecordSet p(c.tablaProductos);
    // An unknown product, or a discount key with no record, gives no sums and so no tier quotes.
    if (!p.BuscarPrimero(datos::Igual("Id", datos::Valor(producto)))) return r;
    datos::RecordSet dv = c.datDescuentoVolumen;
    try {
        if (!dv.Buscar(p.Campo("Descuento por Volumen"))) return r;
        std::vector<double> limites;
        for (size_t n = 1; n <= 10; ++n) {
            // Limits sit at fields 2, 5, 8 and so on, one every three fields, for at most 10
            // tiers.
            const size_t pos = 3 * (n - 1) + 2;
            if (pos >= dv.NumCampos()) break;
            const double l = dv.Campo(pos).ComoDouble();
            // Reading stops at the first limit that is not positive or not above the one before;
            // the limits read so far still produce sums.
            if (!(l > 0) || (!limites.empty() && l <= limites.back())) break;
            limites.push_back(l);
        }
        const double tope = moneda == "Pesos" ? 1e9 : 1e8;
        double anterior = 0;
        for (double l : limites) {
            // Above the previous limit and not beyond this one.
            double s = anterior == 0 ? std::min(l, 2 * std::stod(SumaPorOmision(moneda))) / 2 : std::min(2 * anterior, l);
            if (s > tope) break;
            r.push_back(TextoNumero(std::round(s)));
            anterior = l;
        }
        // One more sum past the last limit, for the open top tier: with a last limit of 3,000,000
        // this is 6,000,000, kept only if it does not exceed the cap.
        if (!limites.empty() && 2 * limites.back() <= tope) r.push_back(TextoNumero(2 * limites.back()));
    } catch (const datos::ErrorCatalogo&) {
        // a record the catalogue check reports by itself
    }
    return r;
}

}  // namespace

// Expects sorted ages. For 20..60 it gives front 20, middle edades[20] = 40 and back 60. For {5,
// 6} the middle is edades[1] = 6, so unique leaves {5, 6}. For {7} it leaves {7}.
std::vector<int> EdadesRepresentativas(const std::vector<int>& edades) {
    if (edades.empty()) return {};
    std::vector<int> r = {edades.front(), edades[edades.size() / 2], edades.back()};
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

std::string LineaBase::Texto() const {
    std::string s = "producto " + producto + " (" + nombre + ")";
    if (Educacional()) {
        // A set edadMenor means a parent quoting for a child; unset means the prospect is the
        // child, as in the hijo lines of the educational product.
        s += edadMenor ? ", edad del menor " + *edadMenor : ", el prospecto es el menor";
        s += ", edad alcanzada " + edadAlcanzada;
    } else {
        s += ", plazo de pago " + pago + ", plazo de seguro " + seguro;
    }
    if (!incremento.empty()) s += ", incremento " + incremento + " %";
    return s;
}

Peticion Consulta::ComoPeticion() const {
    Peticion p;
    p.nombre = "REVISION DEL CATALOGO";
    p.edad = std::to_string(edad);
    p.sexo = prospecto->sexo;
    p.fuma = prospecto->fuma;
    p.riesgoSelecto = prospecto->riesgoSelecto;
    p.moneda = linea->moneda;
    p.formaPago = "Mensual";
    // Either a global premium or a sum is sent, never both; an empty suma falls back to the
    // currency's default sum.
    if (primaGlobal)
        p.primaGlobal = PrimaPorOmision(linea->moneda);
    else
        p.sumaAsegurada = suma.empty() ? SumaPorOmision(linea->moneda) : suma;
    p.numeroAgente = "1";
    if (!edadTutor.empty()) p.edadTutor = edadTutor;
    PeticionLinea l;
    l.producto = linea->producto;
    if (linea->Educacional()) {
        l.edadMenor = linea->edadMenor;
        l.edadAlcanzada = linea->edadAlcanzada;
    } else {
        l.pago = linea->pago;
        l.seguro = linea->seguro;
    }
    if (!linea->incremento.empty()) l.incremento = linea->incremento;
    l.beneficios = beneficios;
    p.lineas = {l};
    return p;
}

// The key covers every field that reaches the Peticion, with the sum resolved to its default. A
// tier sum equal to the default therefore repeats the default quote and is skipped. The "prima "
// prefix keeps a global premium apart from an equal sum.
std::string Consulta::Clave() const {
    const char s = '|';
    return linea->moneda + s + linea->producto + s + linea->pago + s + linea->seguro + s + linea->edadMenor.value_or("-") + s +
           linea->edadAlcanzada + s + linea->incremento + s + Unir(beneficios, "+") + s + edadTutor + s + std::to_string(edad) +
           s + prospecto->texto + s + (primaGlobal ? "prima " + PrimaPorOmision(linea->moneda) : suma.empty() ? SumaPorOmision(linea->moneda) : suma);
}

std::string Consulta::Texto() const {
    std::string s = linea->Texto();
    if (!beneficios.empty()) s += ", beneficios " + Unir(beneficios, "+");
    if (!edadTutor.empty()) s += " (padre o tutor de " + edadTutor + " años)";
    s += ", edad " + std::to_string(edad) + ", " + prospecto->texto;
    if (primaGlobal)
        s += ", prima global " + Formatear(std::stod(PrimaPorOmision(linea->moneda)), "#,##0") + " " + linea->moneda;
    else
        s += ", suma asegurada " + Formatear(std::stod(suma.empty() ? SumaPorOmision(linea->moneda) : suma), "#,##0") + " " + linea->moneda;
    return s;
}

Cotizador::Cotizador(std::shared_ptr<const datos::CatalogoProductos> catalogo, Fecha hoy, std::filesystem::path carpeta)
    : catalogo_(catalogo), c_(catalogo, hoy, std::move(carpeta)) {
    try {
        // If building this separate engine throws, directo_ stays null and Cotizar skips its
        // cross-check.
        directo_ = std::make_unique<Calculo>(std::make_shared<const CatalogoMotor>(*catalogo));
    } catch (const std::exception&) {
        // the conductor's engine reports the same when a quote is priced
    }
}

Resultado Cotizador::Cotizar(const Consulta& q) {
    // Counts every call, including the direct re-asks in RecorrerProducto that the walk's own
    // tallies leave out.
    ++cotizaciones;
    Resultado r;
    const Peticion p = q.ComoPeticion();
    std::vector<std::string> mensajes;
    try {
        c_.Cotizar(p, false);
        r.desenlace = Desenlace::Calculada;
        r.primaAnual = c_.Corrida().montos.PagoAnual.ComoDouble();
    } catch (const Rechazo& e) {
        for (const auto& m : e.mensajes) mensajes.push_back(m.texto);
        r.mensaje = e.what();
        r.desenlace = Desenlace::Rechazada;
    } catch (const ErrorUso& e) {
        r.mensaje = e.what();
        r.desenlace = Desenlace::Rechazada;
    } catch (const std::exception& e) {
        r.mensaje = e.what();
        r.desenlace = Desenlace::ErrorMotor;
    }
    const cotizacion::TablaLineas& t = c_.Lineas();
    // Line index 1 is the first line; it is copied even after a refusal, so callers see the stored
    // line.
    if (t.NumLineasCotizacion >= 1) r.linea = t.LineasCotizacion[1];
    // A refusal that is the engine's own message, from the quote the window stored: the window
    // took the quote and the engine could not price it.
    if (r.desenlace == Desenlace::Rechazada && !mensajes.empty() && t.NumLineasCotizacion >= 1 && directo_) {
        std::string motor;
        try {
            directo_->CalcularCotizacion(cotizacion::Instantanea(c_.Ventana(), t));
        } catch (const std::exception& e) {
            motor = e.what();
        }
        if (!motor.empty() && std::find(mensajes.begin(), mensajes.end(), motor) != mensajes.end()) {
            r.desenlace = Desenlace::ErrorMotor;
            r.mensaje = motor;
        }
    }
    return r;
}

std::vector<std::pair<std::string, std::string>> Cotizador::FigurasInvalidas() {
    std::vector<std::pair<std::string, std::string>> r;
    const EstadoMotor& e = c_.Corrida().Motor().Estado();
    auto valor = [](double v) {
        if (std::isnan(v)) return std::string("no es un número");
        if (!std::isfinite(v)) return std::string("es infinito");
        return Formatear(v, "#,##0.00");
    };
    auto revisar = [&](const std::string& que, double v) {
        // NaN, infinities and negatives are flagged; zero passes.
        if (!std::isfinite(v) || v < 0) r.emplace_back(que, valor(v));
    };
    revisar("la prima anual", e.PrimaAnual);
    revisar("el derecho de póliza", e.DerechoPoliza);
    revisar("el recibo neto", e.ReciboNeto);
    revisar("el primer recibo", e.PrimerRecibo);
    revisar("los recibos subsecuentes", e.ReciboSubsecuente);
    revisar("la prima neta por millar", e.PrimaNeta);
    revisar("la prima de tarifa por millar", e.PrimaTarifa);
    const cotizacion::MontosPorFrecuencia& m = c_.Corrida().montos;
    const std::pair<const char*, Currency> montos[] = {
        {"el primer recibo anual", m.PagoAnual},         {"el recibo anual subsecuente", m.PagoAnualNeto},
        {"el primer recibo semestral", m.PagoSemestral}, {"el recibo semestral subsecuente", m.PagoSemestralNeto},
        {"el primer recibo trimestral", m.PagoTrimestral}, {"el recibo trimestral subsecuente", m.PagoTrimestralNeto},
        {"el primer recibo mensual", m.PagoMensual},     {"el recibo mensual subsecuente", m.PagoMensualNeto}};
    for (const auto& [que, v] : montos) revisar(que, v.ComoDouble());
    const double basica = e.PrimaLineaPrimerAno[1];
    // A zero base premium gets its own entry; the revisar call after it adds nothing for zero.
    if (std::isfinite(basica) && basica == 0) r.emplace_back("la prima básica del primer año", "0 (la línea no cobra prima)");
    revisar("la prima básica del primer año", basica);
    // Each rider of the line: a premium, or it is listed on the proposal at no charge.
    const LineaCotizacion& linea = c_.Lineas().LineasCotizacion[1];
    // Rider slots 1 to 8 of the first line; an empty id means the slot holds no rider.
    for (int s = 1; s <= 8; ++s) {
        const std::string& id = linea.Beneficio[static_cast<size_t>(s)];
        if (id.empty()) continue;
        const double prima = e.PrimaBeneficioMostrada[s][1];
        // Uses the displayed rider name unless it is empty or two spaces, in which case it uses
        // the rider id.
        const std::string que = "la prima del beneficio " + (e.NombreBeneficioSlot[static_cast<size_t>(s)].empty() || e.NombreBeneficioSlot[static_cast<size_t>(s)] == "  " ? id : e.NombreBeneficioSlot[static_cast<size_t>(s)]);
        if (std::isfinite(prima) && prima == 0) r.emplace_back(que, "0 (el beneficio queda en la cotización sin prima)");
        revisar(que, prima);
    }
    // Year by year, the first year each column goes wrong.
    const int anos = std::clamp<int>(e.MaxAnosIlustrar, 0, 99);
    struct Columna {
        const char* que;
        std::function<double(size_t)> v;
    };
    const Columna columnas[] = {
        {"la prima anualizada", [&](size_t k) { return e.PrimaAnualizada[k]; }},
        {"la protección total", [&](size_t k) { return e.ProteccionTotal[k]; }},
        {"el valor de rescate", [&](size_t k) { return e.ValorRescate[k].ComoDouble(); }},
        {"el fondo acumulado", [&](size_t k) { return e.FondoAcumulado[k].ComoDouble(); }},
        {"el seguro saldado", [&](size_t k) { return e.SeguroSaldado[k]; }},
        {"los años prorrogados", [&](size_t k) { return e.AnosProrrogado[k]; }},
    };
    // Only the first bad year of each column is reported: a column that goes wrong from year 3 on
    // gives one entry, "del año 3".
    for (const Columna& c : columnas)
        for (int k = 1; k <= anos; ++k) {
            const double v = c.v(static_cast<size_t>(k));
            if (std::isfinite(v) && v >= 0) continue;
            r.emplace_back(std::string(c.que) + " del año " + std::to_string(k), valor(v));
            break;
        }
    return r;
}

namespace {

// The products the walk goes through, in the window's order: those of "Pesos", then of "Dólares".
std::vector<std::pair<std::string, size_t>> Tareas(const datos::Tabla& t) {
    std::vector<std::pair<std::string, size_t>> r;
    // Products in any other currency are left out here; Recorrer lists them in productosSinMoneda.
    const size_t moneda = *t.Posicion("Moneda");
    for (const char* m : {"Pesos", "Dólares"})
        for (size_t i = 0; i < t.NumFilas(); ++i)
            if (t.Fila(i)[moneda].ComoTexto() == m) r.emplace_back(m, i);
    return r;
}

// Every quote of one product, in order, through one window.
void RecorrerProducto(Cotizador& c, const std::string& m, const std::vector<datos::Valor>& fila, const datos::Tabla& t,
                      Recorrido& rec, const std::function<void(const Consulta&, const Resultado&)>& alCotizar) {
    // Keys already asked for this product. A repeat returns nullopt, so the tallies and alCotizar
    // see each distinct quote once.
    std::set<std::string> hechas;
    auto cotizar = [&](const Consulta& q) -> std::optional<Resultado> {
        if (!hechas.insert(q.Clave()).second) return std::nullopt;
        Resultado r = c.Cotizar(q);
        ++rec.cotizaciones;
        if (r.desenlace == Desenlace::Calculada) ++rec.calculadas;
        if (r.desenlace == Desenlace::Rechazada) ++rec.rechazadas;
        if (r.desenlace == Desenlace::ErrorMotor) ++rec.errores;
        alCotizar(q, r);
        return r;
    };
    // Engine errors count as taken, since only a refusal means the window turned the quote down;
    // nullopt counts as not taken.
    auto tomada = [](const std::optional<Resultado>& r) { return r && r->desenlace != Desenlace::Rechazada; };
    const size_t id = *t.Posicion("Id"), nombre = *t.Posicion("Nombre");
    const std::string codigo = fila[id].ComoTexto();
    OfertaProducto adulto, menor;
    try {
        // Offers are asked at the fixed ages 35 and 10. Any exception skips the whole product, so
        // it contributes no lines and no quotes.
        adulto = c.C().Oferta(codigo, "35");
        menor = c.C().Oferta(codigo, "10");
    } catch (const std::exception&) {
        return;  // a product the window cannot show: its quotes are refused
    }
    // The base lines and, for each, the riders the window offers with it.
    struct Grupo {
        std::vector<LineaRecorrida> lineas;
        std::vector<std::string> beneficios;
    };
    std::vector<Grupo> grupos;
    const LineaBase molde{m, codigo, fila[nombre].ComoTexto(), "", "", std::nullopt, "", ""};
    auto ordenados = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        std::vector<std::string> r;
        for (const auto& caja : cotizacion::CajasBeneficio())
            if (std::count(a.begin(), a.end(), caja.clave) || std::count(b.begin(), b.end(), caja.clave))
                r.push_back(caja.clave);
        return r;
    };
    // Trimmed code "6" builds two groups. Parent lines carry a child age and the adult offer's
    // riders. Child lines, where the prospect is the child, carry the child offer's riders.
    if (Recortar(codigo) == "6") {
        Grupo padre{{}, adulto.beneficios}, hijo{{}, menor.beneficios};
        for (const char* ea : kEdadesAlcanzadas) {
            LineaBase b = molde;
            b.edadAlcanzada = ea;
            hijo.lineas.push_back({b, {}, {}, {}});
            for (int k = 0; k <= kEdadMenorMaxima; ++k) {
                b.edadMenor = std::to_string(k);
                padre.lineas.push_back({b, {}, {}, {}});
            }
        }
        grupos = {std::move(padre), std::move(hijo)};
    } else {
        // Other products get one group with the riders of both offers, in the order of
        // CajasBeneficio.
        Grupo g{{}, ordenados(adulto.beneficios, menor.beneficios)};
        for (const auto& p : adulto.plazos) {
            // Each term is tried without an increment and with each offered one: increments {"5",
            // "10"} give 3 lines.
            std::vector<std::string> incrementos = {""};
            incrementos.insert(incrementos.end(), p.incrementos.begin(), p.incrementos.end());
            for (const auto& inc : incrementos) {
                LineaBase b = molde;
                b.pago = p.pago;
                b.seguro = p.seguro;
                b.incremento = inc;
                g.lineas.push_back({b, {}, {}, {}});
            }
        }
        grupos = {std::move(g)};
    }
    const std::vector<std::string> sumas = SumasPorTramo(c.Catalogo(), codigo, m);

    for (Grupo& g : grupos) {
        // Every age of every base line.
        for (LineaRecorrida& l : g.lineas)
            for (int edad = kEdadMinima; edad <= kEdadMaxima; ++edad) {
                auto r = cotizar({&l.base, {}, "", edad, &kProspectoEdadReal, ""});
                if (!tomada(r)) continue;
                l.edades.push_back(edad);
                // Keeps the stored line of the first age taken.
                if (!l.guardada) l.guardada = r->linea;
            }
        // Lines that no age took are dropped; a group left empty is skipped entirely.
        std::erase_if(g.lineas, [](const LineaRecorrida& l) { return l.edades.empty(); });
        if (g.lineas.empty()) continue;

        // The ages each rider is taken at, asked on the line taken at the most ages: the
        // window's rider rules look at the product and the age, not the terms.
        const LineaRecorrida* amplia = &*std::max_element(
            g.lineas.begin(), g.lineas.end(),
            [](const LineaRecorrida& a, const LineaRecorrida& b) { return a.edades.size() < b.edades.size(); });
        // For each rider, the ages of the broadest line at which the rider alone is taken. Other
        // lines only test ages in both their own list and this one.
        std::map<std::string, std::vector<int>> edadesBeneficio;
        for (const auto& b : g.beneficios) {
            const std::string tutor = ConTutor({b}) ? kTutorProbado : "";
            for (int edad : amplia->edades) {
                auto r = cotizar({&amplia->base, {b}, tutor, edad, &kProspectoEdadReal, ""});
                if (tomada(r)) edadesBeneficio[b].push_back(edad);
            }
        }

        for (LineaRecorrida& l : g.lineas) {
            // Each rider alone, at the youngest, the oldest and one age between.
            for (const auto& b : g.beneficios) {
                // The rider's ages on this line: those both the line and the rider take.
                LineaRecorrida::ConBeneficio cb{b, Comunes(l.edades, edadesBeneficio[b]), std::nullopt, {}};
                const std::vector<std::string> tutores = ConTutor({b}) ? kTutores : std::vector<std::string>{""};
                for (int edad : EdadesRepresentativas(cb.edades))
                    for (const auto& tutor : tutores) {
                        Consulta q{&l.base, {b}, tutor, edad, &kProspectoEdadReal, ""};
                        auto r = cotizar(q);
                        // On the broadest line, with the probe's tutor, the key was already asked.
                        // The quote is asked again directly, without tallies or alCotizar, only to
                        // get its stored line.
                        if (!r) r = c.Cotizar(q);  // asked already in the probe: its line is needed
                        if (!tomada(r)) continue;
                        if (!cb.guardada) cb.guardada = r->linea;
                        if (!tutor.empty() && std::find(cb.tutores.begin(), cb.tutores.end(), tutor) == cb.tutores.end())
                            cb.tutores.push_back(tutor);
                    }
                if (cb.guardada) l.beneficios.push_back(std::move(cb));
            }
            // Every combination of two or more riders the window lets be ticked together.
            const size_t n = g.beneficios.size();
            // Each bit selects one rider. With 3 riders, masks 1 to 7 minus the singletons 1, 2
            // and 4 leave 3, 5, 6 and 7: four combinations.
            for (unsigned mascara = 1; mascara < (1u << n); ++mascara) {
                if (std::popcount(mascara) < 2) continue;
                std::vector<std::string> juntos;
                std::vector<int> edades = l.edades;
                int accidentes = 0;
                for (size_t k = 0; k < n; ++k)
                    if (mascara & (1u << k)) {
                        const std::string& b = g.beneficios[k];
                        juntos.push_back(b);
                        accidentes += b == "MA" || b == "DI" || b == "TI";
                        // A combination is quoted only at ages every chosen rider and the line
                        // take; an empty intersection asks nothing.
                        edades = Comunes(edades, edadesBeneficio[b]);
                    }
                if (accidentes > 1) continue;  // one of them disables the others
                const std::string tutor = ConTutor(juntos) ? kTutorProbado : "";
                for (int edad : EdadesRepresentativas(edades)) cotizar({&l.base, juntos, tutor, edad, &kProspectoEdadReal, ""});
            }
            // The line alone for the youngest-rated prospect, by its global premium, and in
            // each volume-discount tier.
            for (int edad : EdadesRepresentativas(l.edades)) {
                cotizar({&l.base, {}, "", edad, &kProspectoEdadMenor, ""});
                // The seventh member set to true asks for the currency's default global premium
                // instead of a sum.
                cotizar({&l.base, {}, "", edad, &kProspectoEdadReal, "", true});
                for (const auto& s : sumas)
                    for (const Prospecto* p : {&kProspectoEdadReal, &kProspectoEdadMenor})
                        cotizar({&l.base, {}, "", edad, p, s});
            }
        }
        for (auto& l : g.lineas) rec.lineas.push_back(std::move(l));
    }
}

}  // namespace

// Counts the products in Pesos or Dólares, the ones Recorrer walks.
size_t ProductosRecorridos(const datos::CatalogoProductos& c) { return Tareas(*c.tablaProductos).size(); }

Recorrido Recorrer(std::shared_ptr<const datos::CatalogoProductos> catalogo, const Fecha& hoy, const std::filesystem::path& carpeta,
                   const AlCotizar& alCotizar, unsigned hilos) {
    const datos::Tabla& t = *catalogo->tablaProductos;
    const auto tareas = Tareas(t);
    Recorrido rec;
    const size_t id = *t.Posicion("Id"), moneda = *t.Posicion("Moneda");
    for (size_t i = 0; i < t.NumFilas(); ++i) {
        const std::string m = t.Fila(i)[moneda].ComoTexto();
        // Products in neither currency are listed by Id and never walked.
        if (m != "Pesos" && m != "Dólares") rec.productosSinMoneda.push_back(t.Fila(i)[id].ComoTexto());
    }
    // Products in parallel, each through a window and an engine of its own worker; each
    // product's quotes in their order, and the results put back in the products' order.
    if (hilos == 0) hilos = std::max(1u, std::thread::hardware_concurrency());
    // Zero threads means one per hardware thread, at least 1; the count is capped at the number of
    // products. Eight cores with 3 products gives 3 threads.
    hilos = static_cast<unsigned>(std::min<size_t>(hilos, std::max<size_t>(tareas.size(), 1)));
    std::vector<Recorrido> parciales(tareas.size());
    // Hands out product indices; each worker takes the next one until none are left.
    std::atomic<size_t> siguiente{0};
    std::vector<std::exception_ptr> fallas(hilos);
    auto trabajar = [&](unsigned h) {
        try {
            // One Cotizador per worker, reused for every product that worker takes. alCotizar runs
            // on the worker threads, so it can run concurrently, and it receives the product's
            // index.
            Cotizador c(catalogo, hoy, carpeta);
            for (size_t k; (k = siguiente++) < tareas.size();)
                RecorrerProducto(c, tareas[k].first, t.Fila(tareas[k].second), t, parciales[k],
                                 [&](const Consulta& q, const Resultado& r) { alCotizar(k, q, r, c); });
        } catch (...) {
            fallas[h] = std::current_exception();
            // Stops the other workers from taking new products; each finishes the product it is
            // on.
            siguiente = tareas.size();
        }
    };
    std::vector<std::thread> trabajadores;
    for (unsigned h = 1; h < hilos; ++h) trabajadores.emplace_back(trabajar, h);
    // The calling thread works as worker 0.
    trabajar(0);
    for (auto& x : trabajadores) x.join();
    // After all workers join, the first failure in worker order is rethrown and the partial
    // results are dropped.
    for (const auto& f : fallas)
        if (f) std::rethrow_exception(f);
    // Merged in task order, whichever worker handled each product; the counts are the walk's
    // distinct quotes, not Cotizador::cotizaciones.
    for (auto& p : parciales) {
        for (auto& l : p.lineas) rec.lineas.push_back(std::move(l));
        rec.cotizaciones += p.cotizaciones;
        rec.calculadas += p.calculadas;
        rec.rechazadas += p.rechazadas;
        rec.errores += p.errores;
    }
    return rec;
}

}  // namespace cv::cli
