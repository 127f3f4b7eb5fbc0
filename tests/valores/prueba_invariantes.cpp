// Invariants over many quotes generated at random (fixed seed) on the sample catalogue: products,
// terms, shares and fixed sums, riders, growth, contributions, payment frequencies, medical extra
// premiums, both currencies, quotes by sum and by target premium.
//   1. A quote stated by its premium is charged that premium in its first year, to the cent.
//   2. A line's rate, premiums and values do not depend on the order of the lines,
//   3. and are those of the same line quoted alone at the same sum (when no other line shares its
//      product, so that its volume discount is the same); the policy's paid-up sums are then the
//      sum of its lines'.
//   4. A line without the dividend option shows no dividend in any year.
//   5. No figure shown is negative, not a number or infinite; the quote's yearly columns are the
//      sums of its lines'.
// A failing quote is printed in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "apoyo.h"
#include "core/numeros.h"
#include "data/catalogo.h"

namespace valores {
namespace {

using cv::Currency;

// A line's own figures as the engine leaves them once the line is valued.
struct VistaLinea {
    // Product id as the engine reports it for the line. Check 4 matches it against the catalogue
    // ids of Productos().
    std::string producto;
    int edadCalculo = 0, plazoSeguro = 0, plazoPago = 0, anosIlustrar = 0;
    bool temporalAnual = false;
    double primaNeta = 0, primaTarifa = 0;
    float tarifaConDescuento = 0;
    Currency suma, gastos;
    // Arrays indexed by policy year. The checks read years 1 to 99, and check 4 reads up to 100,
    // so 101 slots keep index 100 valid.
    std::array<double, 101> sumaAno{}, primaBasica{}, primaBeneficios{}, rescateMil{}, dividendoMil{};
    std::array<Currency, 101> rescate{}, dividendo{};
    // The order matters: MismaLinea reads slots 0 and 6 as the riders priced as a percentage of
    // the basic premium.
    std::array<float, 8> tasas{};  // B.I.T., B.P.A.I., M.A., D.I., T.I., E.G., BITF, CAF
};

// The per-line views collected while the quote is valued, plus a copy of the engine state after
// the whole quote.
struct Resultado {
    std::vector<VistaLinea> lineas;  // in the order of the quote
    cv::EstadoMotor estado;
};

// Installs a callback the engine calls as each line is valued, and copies that line's figures at
// that moment. r.lineas therefore follows the order in which the engine values the lines, one view
// per call.
Resultado Correr(cv::Calculo& calc, const cv::EntradaCalculo& e) {
    Resultado r;
    calc.AlCalcularLinea = [&](const cv::EstadoMotor& est) {
        // l indexes the per-line rate arrays. The scalar fields and year arrays are the current
        // line's working copies, which the next line overwrites, so they must be copied inside the
        // callback.
        const int l = est.LineaActual;
        VistaLinea v;
        v.producto = est.ProductoActual;
        v.edadCalculo = est.EdadCalculo;
        v.plazoSeguro = est.PlazoSeguro;
        v.plazoPago = est.PlazoPago;
        v.anosIlustrar = est.AnosIlustrar;
        // The engine keeps the flag as a number; only 1 counts as yearly-renewable term.
        v.temporalAnual = est.TemporalAnual == 1;
        v.primaNeta = est.PrimaNeta;
        v.primaTarifa = est.PrimaTarifa;
        v.tarifaConDescuento = est.TarifaConDescuento;
        v.suma = est.SumaAseguradaActual;
        v.gastos = est.GastosExpedicion;
        v.sumaAno = est.SumaAseguradaAno;
        v.primaBasica = est.PrimaBasicaAno;
        v.primaBeneficios = est.PrimaBeneficiosAno;
        v.rescateMil = est.RescateMil;
        v.dividendoMil = est.DividendoMil;
        v.rescate = est.RescateLineaAno;
        v.dividendo = est.DividendoLineaAno;
        v.tasas = {est.TarifaBIT[l], est.TarifaBPAI[l], est.TarifaMA[l], est.TarifaDI[l],
                   est.TarifaTI[l],  est.TarifaEG[l],   est.TarifaBITF[l], est.TarifaCAF[l]};
        r.lineas.push_back(v);
    };
    calc.CalcularCotizacion(e);
    // The callback holds r by reference, so it is removed before r is returned; later calls on the
    // same Calculo must not write into it.
    calc.AlCalcularLinea = nullptr;
    // Read after the run, so it holds the whole quote's state, not any single line's.
    r.estado = calc.Estado();
    return r;
}

// ---- the generated quotes ----

struct ProductoMuestra {
    // Catalogue id and currency text. Cotizacion compares the currency against "Pesos" or
    // "Dólares".
    std::string id, moneda;
    // Flags derived from the product code and catalogue columns, as the window would set a line's
    // plan.
    bool vitalicio = false, dotal = false, crece = false, dividendos = false;
    // Every (payment, insurance) term pair the catalogue lists for the product.
    std::vector<std::pair<int, int>> plazos;  // payment, insurance
};

// Reads the sample catalogue once, through a function-local static, into one entry per product row
// with its term pairs. Every later call returns the same vector.
const std::vector<ProductoMuestra>& Productos() {
    static const std::vector<ProductoMuestra> productos = [] {
        cv::datos::CatalogoProductos c = cv::datos::VincularCatalogo(CV_BASE_MUESTRA);
        std::vector<ProductoMuestra> v;
        cv::datos::RecordSet p(c.tablaProductos);
        for (; !p.FinDeArchivo(); p.MoverSiguiente()) {
            ProductoMuestra m;
            m.id = p.Campo("Id").ComoTexto();
            m.moneda = p.Campo("Moneda").ComoTexto();
            // std::stoi throws on a non-numeric id, so ids must be integer codes.
            const int codigo = std::stoi(m.id);
            m.vitalicio = codigo == 11 || codigo == 12;
            m.dotal = codigo == 6 || codigo == 15 || codigo == 25 || codigo == 26;
            // Only products with growth years greater than zero may be given an Incremento by the
            // generator.
            m.crece = p.Campo("Años de crecimiento").ComoDouble() > 0;
            m.dividendos = p.Campo("Descuento por Dividendos").ComoDouble() == 1;
            // Positions c.datPlazoProducto on this product's terms; the loop below then walks that
            // recordset to its end.
            c.PlazosDeProducto(m.id);
            for (auto& t = c.datPlazoProducto; !t.FinDeArchivo(); t.MoverSiguiente())
                m.plazos.emplace_back(static_cast<int>(t.Campo("PlazoPago").ComoDouble()),
                                      static_cast<int>(t.Campo("PlazoSeguro").ComoDouble()));
            v.push_back(m);
        }
        return v;
    }();
    return productos;
}

// What the line check lets through for an insured of that age.
bool Admitida(const ProductoMuestra& p, int pago, int seguro, int edad) {
    // A non-whole-life term of 60 or more is read as an age reached, not a count of years. For
    // example, term 65 at age 70 is refused because 65 <= 70.
    const bool alcanzada = !p.vitalicio && seguro >= 60;
    if (alcanzada && seguro <= edad) return false;
    if ((pago == 60 && edad > 55) || (pago == 65 && edad > 60)) return false;
    // Otherwise the term counts years: age 80 with term 20 gives 100 > 99 and is refused.
    if (!p.vitalicio && !alcanzada && edad + seguro > 99) return false;
    return true;
}

// Every random draw of the test goes through the one mt19937. The quotes produced, and which
// checks run, therefore depend on the exact order of draws. Adding or removing a draw anywhere
// changes every later quote.
class Generador {
public:
    explicit Generador(uint32_t semilla) : g(semilla) {}

    // Both bounds are inclusive.
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
    // True with probability p.
    bool Azar(double p) { return std::uniform_real_distribution<double>(0, 1)(g) < p; }
    template <typename T>
    const T& Uno(const std::vector<T>& v) {
        // Picks one element uniformly.
        return v[static_cast<size_t>(Entre(0, static_cast<int>(v.size()) - 1))];
    }

    // Builds one random quote entry. The checks read quoted lines from index 1 of e.lineas, and
    // each generated line is appended after what the default entry already holds.
    cv::EntradaCalculo Cotizacion() {
        cv::EntradaCalculo e;
        // About 35 % of quotes are in dollars. The currency drives the product filter, the fund
        // rate and the units of every sum.
        const bool dolares = Azar(0.35);
        const std::string moneda = dolares ? "Dólares" : "Pesos";
        const int edad = Entre(15, 65);
        e.txtEdad = std::to_string(edad);
        e.comMoneda = moneda;
        e.comSexo = Azar(0.5) ? "Femenino" : "Masculino";
        e.comFuma = Azar(0.5) ? "No" : "Si";
        e.chkRiesgoSelecto = Azar(0.2);
        e.comFormaPago = Uno(std::vector<std::string>{"Anual", "Semestral", "Trimestral", "Mensual"});
        e.txtTasaInteres = dolares ? "4" : "5.5";
        // About 80 % of quotes carry no extra premium (100); the rest take 125 to 300.
        e.txtExtraPrimaMedica = Azar(0.8) ? "100" : Uno(std::vector<std::string>{"125", "150", "200", "300"});
        e.EdadContratante = Currency::DesdeEntero(Entre(25, 55));
        e.EdadPadreTutor = static_cast<int16_t>(e.EdadContratante.ComoDouble());
        // About 20 % of quotes get contributions: either a fixed amount per payment or a target
        // final fund, each with half the odds.
        if (Azar(0.2)) {
            e.AportNumPagos = static_cast<int16_t>(Entre(1, 10));
            if (Azar(0.5))
                e.AportMonto = Entre(1, 20) * 1000;
            else
                e.AportFondoFinal = Entre(10, 200) * 1000;
            // Two of the four choices give no increase.
            e.AportTasaIncrementoPct = static_cast<int16_t>(Uno(std::vector<int>{0, 0, 5, 10}));
            e.comTipoIncremento = Azar(0.5) ? "Aritmetico" : "Geometrico";
        }
        std::vector<const ProductoMuestra*> disponibles;
        for (const auto& p : Productos())
            if (p.moneda == moneda) disponibles.push_back(&p);
        // One quote in ten has 5 to 10 lines; the rest have 1 to 4.
        const int n = Azar(0.1) ? Entre(5, 10) : Entre(1, 4);
        std::vector<int> participaciones;
        int fijas = 0;
        for (int k = 0; k < n; ++k) {
            cv::LineaCotizacion l;
            const ProductoMuestra* p = nullptr;
            std::pair<int, int> plazo;
            // Up to 50 draws of product and term until Admitida accepts one. If none is accepted,
            // the line is dropped, so a quote may end with fewer than n lines.
            for (int intento = 0; intento < 50 && !p; ++intento) {
                const ProductoMuestra* q = Uno(disponibles);
                plazo = Uno(q->plazos);
                if (Admitida(*q, plazo.first, plazo.second, edad)) p = q;
            }
            if (!p) continue;
            l.Producto = p->id;
            l.PlazoPago = static_cast<int16_t>(plazo.first);
            // Whole life is always quoted to 99, whatever term the catalogue row gives.
            l.PlazoSeguro = static_cast<int16_t>(p->vitalicio ? 99 : plazo.second);
            const uint8_t alcanzada = !p->vitalicio && plazo.second >= 60;
            l.Dotal = l.Dotal2 = p->dotal;
            l.Ordinario = l.Ordinario2 = p->vitalicio;
            l.EdadAlcanzada = l.EdadAlcanzada2 = alcanzada;
            if (p->crece && Azar(0.4)) l.Incremento = static_cast<float>(Uno(std::vector<int>{5, 10, 20}));
            // The riders in the window's boxes; life cover to 60 only comes from quote files.
            const std::pair<int, const char*> cajas[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
                                                         {5, "5"}, {6, "7"}, {7, "8"}, {8, "9"}};
            for (auto [slot, id] : cajas)
                if (Azar(0.25)) {
                    l.Beneficio[static_cast<size_t>(slot)] = id;
                    l.ParticipacionBeneficio[static_cast<size_t>(slot)] = Azar(0.8) ? 100 : 50;
                }
            // One line in twenty also gets rider "6" at 100 %, in the first empty box from 1 to 8.
            if (Azar(0.05)) {
                for (int slot = 1; slot <= 8; ++slot)
                    if (l.Beneficio[static_cast<size_t>(slot)].empty()) {
                        l.Beneficio[static_cast<size_t>(slot)] = "6";
                        l.ParticipacionBeneficio[static_cast<size_t>(slot)] = 100;
                        break;
                    }
            }
            // Some lines take a sum of their own, as a quote file may give them.
            if (k > 0 && Azar(0.15)) {
                l.SumaAsegurada = Currency::DesdeEntero(Entre(1, 40) * (dolares ? 5000 : 50000));
                ++fijas;
            }
            e.lineas.push_back(l);
        }
        // Shares of the global sum: whole percentages adding up to 100 over the other lines.
        std::vector<size_t> conParticipacion;
        for (size_t k = 1; k < e.lineas.size(); ++k)
            if (e.lineas[k].SumaAsegurada == Currency()) conParticipacion.push_back(k);
        int resto = 100;
        for (size_t i = 0; i < conParticipacion.size(); ++i) {
            // Each draw leaves at least 1 % for every line still to come, and the last line takes
            // the rest. Example with three lines: Entre(1, 98) gives 40, leaving 60; Entre(1, 59)
            // gives 59, leaving 1; the last line gets 1.
            const int p = i + 1 == conParticipacion.size() ? resto : Entre(1, resto - static_cast<int>(conParticipacion.size() - i - 1));
            e.lineas[conParticipacion[i]].Participacion = static_cast<float>(p);
            resto -= p;
        }
        // The global sum is a multiple of 10 000 dollars or 100 000 pesos.
        e.txtSumaAseguradaGlobal = std::to_string(Entre(1, 100) * (dolares ? 10000 : 100000));
        // The window fields copy the last line, as the window shows the last line entered.
        const cv::LineaCotizacion& ultima = e.lineas.back();
        e.txtProducto = ultima.Producto;
        e.dbcPago = std::to_string(ultima.PlazoPago);
        e.dbcPlazo = std::to_string(ultima.PlazoSeguro);
        e.chkEdad = ultima.EdadAlcanzada == 1;
        return e;
    }

private:
    std::mt19937 g;
};

// Readable text of an entry for failure messages. It prints the quote-level inputs, then each line
// from index 1 with its riders in boxes 1 to 10.
std::string Describir(const cv::EntradaCalculo& e) {
    std::ostringstream o;
    o << "Cotización: edad " << e.txtEdad << ", " << e.comSexo << ", fuma " << e.comFuma << ", riesgo selecto "
      << e.chkRiesgoSelecto << ", moneda " << e.comMoneda << ", forma de pago " << e.comFormaPago << ", suma \""
      << e.txtSumaAseguradaGlobal << "\", prima \"" << e.txtPrimaTotal << "\", extraprima médica " << e.txtExtraPrimaMedica
      << ", tasa del fondo " << e.txtTasaInteres << ", aportaciones " << e.AportNumPagos << " de " << e.AportMonto
      << " (fondo final " << e.AportFondoFinal << ", incremento " << e.AportTasaIncrementoPct << " % "
      << e.comTipoIncremento << "), edad del contratante " << e.EdadContratante.ComoDouble() << ", ventana: producto "
      << e.txtProducto << " pago " << e.dbcPago << " plazo " << e.dbcPlazo << " plan \"" << e.comPlan << "\"\n";
    for (size_t k = 1; k < e.lineas.size(); ++k) {
        const cv::LineaCotizacion& l = e.lineas[k];
        o << "  línea " << k << ": producto " << l.Producto << ", seguro " << l.PlazoSeguro << ", pago " << l.PlazoPago
          << ", participación " << l.Participacion << " %, suma propia " << l.SumaAsegurada.ComoDouble() << ", incremento "
          << l.Incremento << " %, dotal " << int(l.Dotal) << "/" << int(l.Dotal2) << ", edad alcanzada "
          << int(l.EdadAlcanzada) << "/" << int(l.EdadAlcanzada2) << ", vitalicio " << int(l.Ordinario) << "/"
          << int(l.Ordinario2) << ", beneficios";
        for (int s = 1; s <= 10; ++s)
            if (!l.Beneficio[static_cast<size_t>(s)].empty())
                o << " [" << s << "] " << l.Beneficio[static_cast<size_t>(s)] << " al " << l.ParticipacionBeneficio[static_cast<size_t>(s)]
                  << " %";
        o << "\n";
    }
    return o.str();
}

// ---- the checks ----

// The expense a line's basic premium carries each premium year.
double GastosCargados(const VistaLinea& v, bool primera) {
    // The first line, or a yearly-renewable term line, carries the issue expense in every premium
    // year; other lines carry none.
    return (primera || v.temporalAnual) ? v.gastos.ComoDouble() : 0.0;
}

// Line `a` (at place `pa` of its quote) against line `b` (at place `pb`): the same rate, premiums
// and values. The first line's premium carries the issue expense and is rounded to currency, and
// riders that are a percentage of the basic premium take that expense with it.
void MismaLinea(const VistaLinea& a, bool primeraA, const VistaLinea& b, bool primeraB, const std::string& que) {
    SCOPED_TRACE(que);
    EXPECT_EQ(a.producto, b.producto);
    EXPECT_EQ(a.edadCalculo, b.edadCalculo);
    EXPECT_EQ(a.plazoSeguro, b.plazoSeguro);
    EXPECT_EQ(a.plazoPago, b.plazoPago);
    EXPECT_EQ(a.anosIlustrar, b.anosIlustrar);
    EXPECT_EQ(a.primaNeta, b.primaNeta);
    EXPECT_EQ(a.primaTarifa, b.primaTarifa);
    EXPECT_EQ(a.tarifaConDescuento, b.tarifaConDescuento);
    EXPECT_EQ(a.suma, b.suma);
    EXPECT_EQ(a.tasas, b.tasas);
    const double ga = GastosCargados(a, primeraA), gb = GastosCargados(b, primeraB);
    const double porcentaje = a.tasas[0] + a.tasas[6];  // B.I.T. and BITF
    for (int k = 1; k <= 99; ++k) {
        EXPECT_EQ(a.rescateMil[k], b.rescateMil[k]) << "año " << k;
        EXPECT_EQ(a.dividendoMil[k], b.dividendoMil[k]) << "año " << k;
        EXPECT_EQ(a.sumaAno[k], b.sumaAno[k]) << "año " << k;
        EXPECT_EQ(a.rescate[k], b.rescate[k]) << "año " << k;
        EXPECT_EQ(a.dividendo[k], b.dividendo[k]) << "año " << k;
        // Years with no premium (past the payment term) carry no expense, so nothing is
        // subtracted.
        const double pa = a.primaBasica[k] - (a.primaBasica[k] > 0 ? ga : 0);
        const double pb = b.primaBasica[k] - (b.primaBasica[k] > 0 ? gb : 0);
        EXPECT_NEAR(pa, pb, 0.0001) << "prima básica del año " << k;
        EXPECT_NEAR(a.primaBeneficios[k], b.primaBeneficios[k], porcentaje * std::fabs(ga - gb) / 100 + 0.0009)
            << "beneficios del año " << k;
    }
}

// Every figure a window, a printout or the command line shows: finite and not negative.
void SinCifrasImposibles(const cv::EstadoMotor& e, const std::vector<VistaLinea>& lineas) {
    // Currency figures are compared against zero separately below, because this lambda takes
    // doubles.
    auto bien = [](double v) { return std::isfinite(v) && v >= 0; };
    EXPECT_TRUE(bien(e.PrimerRecibo) && bien(e.ReciboSubsecuente) && bien(e.ReciboNeto) && bien(e.PrimaAnual) &&
                bien(e.PrimaAnualRecargada) && bien(e.DerechoPoliza) && bien(e.PrimaSegundaTarifa));
    EXPECT_GE(e.SumaAseguradaGlobal, Currency());
    for (int k = 1; k <= 99; ++k) {
        EXPECT_TRUE(bien(e.ProteccionTotal[k]) && bien(e.PrimaAnualizada[k]) && bien(e.DividendosAcumulados[k]) &&
                    bien(e.AportacionMostrada[k]) && bien(e.SeguroSaldado[k]) && bien(e.AnosProrrogado[k]))
            << "año " << k;
        EXPECT_GE(e.ValorRescate[k], Currency()) << "año " << k;
        EXPECT_GE(e.FondoAcumulado[k], Currency()) << "año " << k;
    }
    // Lines are 1-based up to NumLineas, and rider boxes run from 1 to 10.
    for (int l = 1; l <= e.NumLineas; ++l) {
        EXPECT_TRUE(bien(e.SumaAseguradaMostrada[l]) && bien(e.PrimaLineaPrimerAno[l]) && bien(e.PrimaLineaMostrada[l]))
            << "línea " << l;
        for (int s = 1; s <= 10; ++s)
            EXPECT_TRUE(bien(e.PrimaBeneficioMostrada[s][l]) && bien(e.SumaBeneficio[s][l])) << "línea " << l << " " << s;
    }
    for (const auto& v : lineas)
        for (int k = 1; k <= 99; ++k)
            EXPECT_TRUE(bien(v.sumaAno[k]) && bien(v.primaBasica[k]) && bien(v.primaBeneficios[k]) && bien(v.rescateMil[k]) &&
                        bien(v.dividendoMil[k]) && v.rescate[k] >= Currency() && v.dividendo[k] >= Currency())
                << "línea del producto " << v.producto << ", año " << k;
}

// The quote's yearly columns are the sums of its lines' amounts.
void ColumnasDeLasLineas(const cv::EstadoMotor& e, const std::vector<VistaLinea>& lineas) {
    // Years up to the quote's longest illustration; each year's totals are rebuilt from the line
    // views.
    for (int k = 1; k <= e.MaxAnosIlustrar; ++k) {
        double proteccion = 0, prima = 0;
        Currency rescate, dividendos;
        for (const auto& v : lineas) {
            // A line illustrated for fewer years adds nothing after its own last year.
            if (k > v.anosIlustrar) continue;
            proteccion += v.sumaAno[k];
            prima += v.primaBasica[k] + v.primaBeneficios[k];
            rescate += v.rescate[k];
            dividendos += v.dividendo[k];
        }
        EXPECT_NEAR(e.ProteccionTotal[k], proteccion, 1e-9 * proteccion + 1e-6) << "año " << k;
        // Surrender values are summed in Currency and must match exactly; the double columns get a
        // small relative tolerance.
        EXPECT_EQ(e.ValorRescate[k], rescate) << "año " << k;
        EXPECT_NEAR(e.DividendosAcumulados[k], dividendos.ComoDouble(), 1e-6) << "año " << k;
        // Annualized premium is compared from year 2 on.
        if (k > 1) {
            EXPECT_NEAR(e.PrimaAnualizada[k], prima, 1e-9 * prima + 1e-6) << "año " << k;
        }
    }
}

// The same line quoted alone, at the sum it has in the quote.
cv::EntradaCalculo Sola(const cv::EntradaCalculo& e, size_t k, Currency suma) {
    // Keeps every quote-level input, drops the target premium and keeps slot 0, then appends line
    // k as the only quoted line.
    cv::EntradaCalculo s = e;
    s.txtPrimaTotal.clear();
    s.lineas.resize(1);
    cv::LineaCotizacion l = e.lineas[k];
    // A sharing line takes 100 % of a global sum equal to the sum it had in the quote. A line with
    // its own sum keeps that sum.
    if (l.SumaAsegurada == Currency()) l.Participacion = 100;
    s.lineas.push_back(l);
    s.txtSumaAseguradaGlobal = suma.Texto();
    return s;
}

TEST(Invariantes, MilCuatrocientasCotizacionesGeneradas) {
    // One Calculo is reused for every run. With the fixed seed, the same 1400 quotes are generated
    // on each run.
    const auto catalogo = std::make_shared<const cv::CatalogoMotor>(cv::datos::VincularCatalogo(CV_BASE_MUESTRA));
    cv::Calculo calc(catalogo);
    Generador gen(20240611);
    const int kCotizaciones = 1400;
    int porPrima = 0, lineasSolas = 0, ordenes = 0, calculadas = 0;
    for (int i = 0; i < kCotizaciones; ++i) {
        cv::EntradaCalculo e = gen.Cotizacion();
        // Slot 0 plus at least one quoted line.
        ASSERT_GE(e.lineas.size(), 2u);
        // Some quotes by their premium: a target that the quote charges at some global sum.
        const bool conPrima = gen.Azar(0.35);
        if (conPrima) {
            cv::EntradaCalculo conSuma = e;
            conSuma.txtSumaAseguradaGlobal = std::to_string(gen.Entre(1, 100) * (e.comMoneda == "Dólares" ? 7000 : 70000));
            Resultado base;
            try {
                base = Correr(calc, conSuma);
            } catch (const cv::ErrorCalculo& ex) {
                ADD_FAILURE() << ex.what() << "\n" << Describir(conSuma);
                continue;
            }
            // The target is the charged first-year premium grossed up by the fractional loading
            // and rounded to cents. Example: 10 000 charged with a loading of 0.065 gives 10
            // 650.00.
            const double s = 1 + static_cast<double>(base.estado.RecargoFraccionado);
            double cobrada = 0;
            for (int l = 1; l <= base.estado.NumLineas; ++l)
                cobrada += base.estado.PrimaLineaPrimerAno[l] + base.estado.PrimaBeneficiosLinea[l].ComoDouble();
            e.txtPrimaTotal = cv::Currency::DesdeDouble(cv::RedondearDecimales(cobrada * s, 2)).Texto();
            // With the sum cleared and a premium given, the engine must solve for the global sum.
            e.txtSumaAseguradaGlobal.clear();
        }
        // Attaches the quote's full description to every failure that follows in this iteration.
        SCOPED_TRACE(::testing::Message() << "cotización " << i << "\n" << Describir(e));
        Resultado r;
        try {
            r = Correr(calc, e);
        } catch (const cv::ErrorCalculo& ex) {
            ADD_FAILURE() << ex.what();
            continue;
        }
        ++calculadas;
        const cv::EstadoMotor& est = r.estado;
        // One view per quoted line, since slot 0 is not a line.
        ASSERT_EQ(r.lineas.size(), e.lineas.size() - 1);

        // 1. The target premium is charged, to the cent.
        if (conPrima) {
            ++porPrima;
            double cobrada = 0;
            for (int l = 1; l <= est.NumLineas; ++l)
                cobrada += est.PrimaLineaPrimerAno[l] + est.PrimaBeneficiosLinea[l].ComoDouble();
            EXPECT_NEAR(cobrada, est.PrimaObjetivo, 0.005) << "prima cobrada frente a la prima objetivo";
            // The receipt is checked only without contributions. The tolerance allows a cent per
            // payment plus one.
            if (est.NumAportaciones == 0) {
                EXPECT_NEAR(est.ReciboNeto * est.PagosPorAno, cv::ValorNumerico(e.txtPrimaTotal), 0.01 * est.PagosPorAno + 0.01);
            }
        }

        // 2. The lines in another order: reversed, and the first one last.
        if (!conPrima) {
            // Form 0 reverses the lines. Form 1 moves the first to the end. With n = 3, orden is
            // {3, 2, 1} and then {2, 3, 1}.
            for (int forma = 0; forma < 2; ++forma) {
                const size_t n = e.lineas.size() - 1;
                std::vector<size_t> orden(n);
                for (size_t k = 0; k < n; ++k) orden[k] = forma == 0 ? n - k : (k + 1) % n + 1;
                cv::EntradaCalculo otra = e;
                for (size_t k = 0; k < n; ++k) otra.lineas[k + 1] = e.lineas[orden[k]];
                Resultado o;
                try {
                    o = Correr(calc, otra);
                } catch (const cv::ErrorCalculo& ex) {
                    ADD_FAILURE() << "en otro orden: " << ex.what();
                    continue;
                }
                ++ordenes;
                // The line at place k+1 of the reordered quote is compared with its original. Each
                // side is marked first or not, so the issue expense is removed from the right one.
                for (size_t k = 0; k < n; ++k)
                    MismaLinea(o.lineas[k], k == 0, r.lineas[orden[k] - 1], orden[k] == 1,
                               "línea " + std::to_string(orden[k]) + " en el lugar " + std::to_string(k + 1));
            }
        }

        // 3. Each line alone at its sum, when its product group is its own.
        std::map<int, int> porProducto;
        // Counts quoted lines per product code. A product's volume discount depends on all its
        // lines' sums.
        for (size_t k = 1; k < e.lineas.size(); ++k) ++porProducto[std::stoi(e.lineas[k].Producto)];
        std::array<double, 100> saldado{};
        bool todasSolas = true;
        for (size_t k = 1; k < e.lineas.size(); ++k) {
            // A line sharing its product is skipped. The policy's paid-up check below is then
            // skipped too.
            if (porProducto[std::stoi(e.lineas[k].Producto)] > 1) {
                todasSolas = false;
                continue;
            }
            Resultado s;
            try {
                // The line is quoted alone at the sum the engine gave it within the quote.
                s = Correr(calc, Sola(e, k, r.lineas[k - 1].suma));
            } catch (const cv::ErrorCalculo& ex) {
                ADD_FAILURE() << "la línea " << k << " sola: " << ex.what();
                todasSolas = false;
                continue;
            }
            ++lineasSolas;
            // The line quoted alone is always first, so it always carries the issue expense.
            MismaLinea(s.lineas[0], true, r.lineas[k - 1], k == 1, "línea " + std::to_string(k) + " sola");
            // Accumulates each alone quote's paid-up sums by year, to compare with the policy's.
            for (int j = 0; j < 100; ++j) saldado[static_cast<size_t>(j)] += s.estado.SeguroSaldado[static_cast<size_t>(j)];
        }
        // The paid-up sums are compared only when every line was valued alone.
        if (todasSolas) {
            for (int j = 1; j <= est.MaxAnosIlustrar; ++j)
                EXPECT_NEAR(est.SeguroSaldado[j], saldado[static_cast<size_t>(j)], 1e-6 * saldado[static_cast<size_t>(j)] + 1e-6)
                    << "seguro saldado del año " << j;
        }

        // 4. No dividend where the product has none.
        for (size_t k = 0; k < r.lineas.size(); ++k) {
            const VistaLinea& v = r.lineas[k];
            bool dividendos = false;
            // If the product id is not found, the flag stays false and the line is held to showing
            // no dividend.
            for (const auto& p : Productos())
                if (p.id == v.producto) dividendos = p.dividendos;
            if (dividendos) continue;
            for (int a = 1; a <= 100; ++a) {
                EXPECT_EQ(v.dividendoMil[a], 0.0) << "línea " << k + 1 << " año " << a;
                EXPECT_EQ(v.dividendo[a], Currency()) << "línea " << k + 1 << " año " << a;
            }
        }

        // 5. Nothing impossible, and the columns add up.
        SinCifrasImposibles(est, r.lineas);
        ColumnasDeLasLineas(est, r.lineas);
        // HasFailure covers every earlier iteration, so the loop stops after the first quote that
        // fails anything.
        if (::testing::Test::HasFailure()) break;  // the first failing quote, in full
    }
    // Every quote must run. A break after a failure also leaves this short.
    EXPECT_EQ(calculadas, kCotizaciones);
    // Minimum counts show that each check actually ran often under the seed.
    EXPECT_GT(porPrima, 300);
    EXPECT_GT(ordenes, 1000);
    EXPECT_GT(lineasSolas, 1500);
    // Recorded as test properties in the test's report output.
    RecordProperty("cotizaciones", calculadas);
    RecordProperty("por_prima", porPrima);
    RecordProperty("en_otro_orden", ordenes);
    RecordProperty("lineas_solas", lineasSolas);
}

}  // namespace
}  // namespace valores
