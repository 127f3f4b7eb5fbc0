// Multi-line quotes on the sample catalogue, case by case, each against figures worked out apart
// from the engine: the premium of a quote stated by its target, a line's own product rules, a
// line's own dividends, the policy's non-forfeiture values, critical illness in dollars, tariffs
// at the end of the tables, a year of certain death, the single-precision surrender percentage
// and the retirement premium.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "apoyo.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "data/catalogo.h"

namespace valores {
namespace {

using cv::Currency;

std::shared_ptr<const cv::CatalogoMotor> Muestra() { return prueba::MotorMuestra(); }

// A line of the sample catalogue with the flags its plan gives it in the window.
cv::LineaCotizacion De(const std::string& producto, int seguro, int pago, float participacion = 100) {
    cv::LineaCotizacion l;
    l.Producto = producto;
    l.PlazoSeguro = static_cast<int16_t>(seguro);
    l.PlazoPago = static_cast<int16_t>(pago);
    l.Participacion = participacion;
    const int c = std::stoi(producto);
    l.Ordinario = l.Ordinario2 = c == 11 || c == 12;
    l.Dotal = l.Dotal2 = c == 6 || c == 15 || c == 25 || c == 26;
    l.EdadAlcanzada = l.EdadAlcanzada2 = !l.Ordinario && seguro >= 60 && c != 6;
    return l;
}

cv::EntradaCalculo Cotizacion(std::vector<cv::LineaCotizacion> lineas, int edad, const char* fuma, const char* moneda = "Pesos",
                              const char* suma = "1,000,000.00") {
    cv::EntradaCalculo e;
    e.txtEdad = std::to_string(edad);
    e.comFuma = fuma;
    e.comMoneda = moneda;
    e.txtSumaAseguradaGlobal = suma;
    e.txtTasaInteres = std::string(moneda) == "Pesos" ? "5.5" : "4";
    e.EdadContratante = Currency::DesdeEntero(38);
    for (auto& l : lineas) e.lineas.push_back(l);
    // The window shows the last line entered.
    e.txtProducto = e.lineas.back().Producto;
    e.dbcPago = std::to_string(e.lineas.back().PlazoPago);
    return e;
}

// The volume discount of the pesos products per 1000 (catalog/README.md): nothing up to
// 500 000, 0.5 up to 1 000 000, 1 above; an educational endowment 0.25 from 50 000 and 0.5 from
// 100 000 instead.
double DescuentoPesos(double suma) { return suma > 1000000 ? 1 : suma > 500000 ? 0.5 : 0; }

// ---- 1. A quote stated by its premium is charged that premium ----

// The premium each line is charged, from its rate and the discount of its product's sum, the
// first line with its issue expense: what the quote costs at the sum the engine solved.
TEST(Multilinea, PrimaGlobalCobradaExacta) {
    struct Caso {
        const char* que;
        std::vector<cv::LineaCotizacion> lineas;
        const char* prima;
        const char* forma;
        double recargo;
    };
    cv::LineaCotizacion educacional = De("6", 17, 17);
    const Caso casos[] = {
        {"producto 1 a 20 y a 10 años, 50 % cada uno", {De("1", 20, 20, 50), De("1", 10, 10, 50)}, "30000", "Anual", 0},
        {"productos 1 y 15 al 50 %", {De("1", 20, 20, 50), De("15", 20, 20, 50)}, "30000", "Anual", 0},
        {"producto 6 solo", {educacional}, "20000", "Anual", 0},
        {"productos 1 y 15, mensual", {De("1", 20, 20, 60), De("15", 20, 20, 40)}, "30000", "Mensual", 0.065},
    };
    Corrida correr(Muestra());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        cv::EntradaCalculo e = Cotizacion(c.lineas, 38, "No", "Pesos", "");
        e.txtPrimaTotal = c.prima;
        e.comFormaPago = c.forma;
        const cv::EstadoMotor& est = correr(e);
        const double s = est.SumaAseguradaGlobal.ComoDouble();
        // The sum of each product's lines and each line's premium.
        std::map<std::string, double> porProducto;
        for (size_t k = 1; k < e.lineas.size(); ++k)
            porProducto[e.lineas[k].Producto] += cv::RedondearDecimales(s * e.lineas[k].Participacion / 100, 4);
        double cobrada = 0;
        for (size_t k = 1; k < e.lineas.size(); ++k) {
            const std::string& p = e.lineas[k].Producto;
            const double suma = cv::RedondearDecimales(s * e.lineas[k].Participacion / 100, 4);
            double descuento = DescuentoPesos(porProducto[p]);
            if (p == "6") descuento = porProducto[p] >= 100000 ? 0.5 : porProducto[p] >= 50000 ? 0.25 : descuento;
            // The rate per 1000 of the line, as the line quoted alone has it.
            cv::Calculo sola(Muestra());
            sola.CalcularCotizacion(Cotizacion({De(p, e.lineas[k].PlazoSeguro, e.lineas[k].PlazoPago)}, 38, "No"));
            const double tarifa = static_cast<float>(sola.Estado().PrimaTarifa - descuento);
            const double gastos = p == "6" ? 300 : p == "15" ? 350 : 350;
            cobrada += k == 1 ? cv::RedondearDecimales(tarifa / 1000 * suma, 4) + gastos : tarifa / 1000 * suma;
        }
        const double objetivo = std::stod(c.prima) / (1 + static_cast<double>(static_cast<float>(c.recargo)));
        EXPECT_NEAR(cobrada, objetivo, 0.005);
        // What the window shows: the first-year premium of the lines, and its receipts.
        double lineas = 0;
        for (int l = 1; l <= est.NumLineas; ++l) lineas += est.PrimaLineaPrimerAno[l];
        EXPECT_NEAR(lineas, objetivo, 0.005);
        EXPECT_NEAR(est.ReciboNeto * est.PagosPorAno, std::stod(c.prima), 0.01 * est.PagosPorAno);
    }
}

// Riders and a line with a sum of its own: B.I.T. (a percentage of the basic premium, the issue
// expense included) and M.A. on a term line, a fixed-sum endowment beside it.
TEST(Multilinea, PrimaGlobalConBeneficiosYSumaFija) {
    auto temporal = De("1", 20, 20);
    temporal.Beneficio[1] = "1";
    temporal.ParticipacionBeneficio[1] = 100;
    temporal.Beneficio[3] = "3";
    temporal.ParticipacionBeneficio[3] = 100;
    auto dotal = De("15", 20, 20, 0);
    dotal.SumaAsegurada = Currency::DesdeEntero(300000);
    cv::EntradaCalculo e = Cotizacion({temporal, dotal}, 35, "No", "Pesos", "");
    e.txtPrimaTotal = "25000";
    Corrida correr(Muestra());
    const cv::EstadoMotor& est = correr(e);
    const double s = est.SumaAseguradaGlobal.ComoDouble();
    const double bit = est.TarifaBIT[1], ma = est.TarifaMA[1];
    ASSERT_GT(bit, 0);
    ASSERT_GT(ma, 0);
    cv::Calculo sola(Muestra());
    sola.CalcularCotizacion(Cotizacion({De("1", 20, 20)}, 35, "No"));
    const double t1 = sola.Estado().PrimaTarifa;
    sola.CalcularCotizacion(Cotizacion({De("15", 20, 20)}, 35, "No"));
    const double t15 = sola.Estado().PrimaTarifa;
    const double basica = cv::RedondearDecimales(static_cast<float>(t1 - DescuentoPesos(s)) / 1000.0 * s, 4) + 350;
    const double cobrada = basica + cv::RedondearDecimales(bit * basica / 100, 4) + cv::RedondearDecimales(ma * s / 1000, 4) +
                           static_cast<float>(t15 - DescuentoPesos(300000)) / 1000.0 * 300000;
    EXPECT_NEAR(cobrada, 25000, 0.005);
}

// ---- 2. A line's product rules are its own ----

// Whole life beside the return-of-premium product (shown last in the window) keeps its own rate
// and values: 16.7893 per 1000 and 67 861.96 in year 10, as quoted alone, not the 13.4375 and
// 36 624.33 of the return-of-premium path. A five-pay term last keeps its surrender values.
TEST(Multilinea, ReglasDelProductoDeCadaLinea) {
    Corrida correr(Muestra());
    const cv::EstadoMotor& sola = correr(Cotizacion({De("11", 99, 99)}, 40, "Si", "Pesos", "500,000.00"));
    EXPECT_DOUBLE_EQ(sola.PrimaTarifa, 16.7893);
    EXPECT_NEAR(sola.ValorRescate[10].ComoDouble(), 67861.96, 0.005);
    for (const char* otra : {"16", "1"}) {
        SCOPED_TRACE(otra);
        std::vector<double> tarifas;
        std::vector<Currency> rescates;
        cv::Calculo calc(Muestra());
        calc.AlCalcularLinea = [&](const cv::EstadoMotor& est) {
            tarifas.push_back(est.PrimaTarifa);
            rescates.push_back(est.RescateLineaAno[10]);
        };
        const int plazo = std::string(otra) == "16" ? 10 : 5;
        calc.CalcularCotizacion(Cotizacion({De("11", 99, 99, 50), De(otra, plazo, plazo, 50)}, 40, "Si"));
        ASSERT_EQ(tarifas.size(), 2u);
        EXPECT_DOUBLE_EQ(tarifas[0], 16.7893);
        EXPECT_EQ(rescates[0], sola.ValorRescate[10]);
    }
}

// ---- 3. A line shows its own dividends only ----

// A one-year term (product 8) beside whole life: none of the whole-life line's dividends in its
// ten illustrated years; the fund accumulates the whole-life line's dividends alone, from year 3
// at the pesos fund rate of 5.5 %: 1 131.41 in year 10, not twice that.
TEST(Multilinea, DividendosDeCadaLinea) {
    std::vector<std::array<Currency, 101>> dividendos;
    cv::Calculo calc(Muestra());
    calc.AlCalcularLinea = [&](const cv::EstadoMotor& est) { dividendos.push_back(est.DividendoLineaAno); };
    calc.CalcularCotizacion(Cotizacion({De("11", 99, 99, 50), De("8", 1, 1, 50)}, 40, "No"));
    const cv::EstadoMotor& est = calc.Estado();
    ASSERT_EQ(dividendos.size(), 2u);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(dividendos[1][k], Currency()) << "año " << k;
    double fondo = 0;
    for (int k = 1; k <= 10; ++k) {
        fondo = fondo * (1 + static_cast<double>(0.055f)) + (k >= 3 ? dividendos[0][k].ComoDouble() : 0);
        fondo = cv::RedondearDecimales(fondo, 4);
        EXPECT_NEAR(est.FondoAcumulado[k].ComoDouble(), fondo, 1e-9) << "año " << k;
    }
    EXPECT_NEAR(est.FondoAcumulado[10].ComoDouble(), 1131.41, 0.005);
}

// ---- 4. Extended term and paid-up values of the policy ----

// Whole life and a 20-year endowment, 500 000 each, for a non-smoker of 40 (rated at 38): the
// paid-up sum of the policy is the sum of each line's own (the endowment's is its whole sum at
// the end of its term, the whole-life line's runs on to age 99); the extended term is what the
// policy's surrender value buys of both lines' cover, each to the end of its own term, on the
// surrender table (1958 CSO) at each line's reserve rate.
TEST(Multilinea, NoCaducidadDeLaPoliza) {
    Corrida correr(Muestra()), sola(Muestra());
    const cv::EstadoMotor& est = correr(Cotizacion({De("11", 99, 99, 50), De("15", 20, 20, 50)}, 40, "No"));
    const cv::EstadoMotor vida = sola(Cotizacion({De("11", 99, 99)}, 40, "No", "Pesos", "500,000.00"));
    const cv::EstadoMotor dotal = sola(Cotizacion({De("15", 20, 20)}, 40, "No", "Pesos", "500,000.00"));
    EXPECT_EQ(dotal.SeguroSaldado[20], 500000);
    for (int j = 1; j <= 59; ++j)
        EXPECT_NEAR(est.SeguroSaldado[j], vida.SeguroSaldado[j] + dotal.SeguroSaldado[j], 1e-6) << "año " << j;
    EXPECT_GT(est.SeguroSaldado[21], 0);
    EXPECT_LT(est.SeguroSaldado[20], 1000000);

    const Base vidaB(QMuestra(8), 0.045f), dotalB(QMuestra(8), 0.055f);
    const int x = 38;
    for (int j = 1; j <= 59; ++j) {
        const double valor = 1000 * est.ValorRescate[j].ComoDouble() / 1000000;
        double acumulado = 0;
        int anos = 0;
        for (;; ++anos) {
            double costo = 0;
            bool cubre = false;
            const int a = x + j;
            if (j + anos < 59 && a + anos <= 99) {
                costo += 0.5 * vidaB.idelta * 1000 * vidaB.q[a + anos] * vidaB.Sobrevive(a, anos) * vidaB.v(anos + 1);
                cubre = true;
            }
            if (j + anos < 20) {
                costo += 0.5 * dotalB.idelta * 1000 * dotalB.q[a + anos] * dotalB.Sobrevive(a, anos) * dotalB.v(anos + 1);
                cubre = true;
            }
            if (!cubre) break;
            acumulado += costo;
            if (valor < acumulado) break;
        }
        EXPECT_EQ(est.AnosProrrogado[j], anos) << "año " << j;
    }
}

// ---- 5. Critical illness in dollars ----

// The rider covers a quarter of the sum up to a quarter of the dollar cap of 160 000: its premium
// grows with the sum and stays at the rate (table 10 at the rating age) times 160 000 per 1000
// from there, never ten times that at 1 600 000.
TEST(Multilinea, EnfermedadesGravesEnDolares) {
    auto l = De("25", 20, 20);
    l.Beneficio[6] = "7";
    l.ParticipacionBeneficio[6] = 100;
    const double tasa = Muestra()->Tarifa(cv::datos::Valor(10))->edad[38].ComoDouble();
    Corrida correr(Muestra());
    for (const char* suma : {"150,000.00", "1,599,999.00", "1,600,000.00", "1,600,001.00", "2,000,000.00"}) {
        SCOPED_TRACE(suma);
        const cv::EstadoMotor& est = correr(Cotizacion({l}, 40, "No", "Dólares", suma));
        const double s = std::min(cv::ValorNumerico(cv::Reemplazar(suma, ",", "")), 160000.0);
        EXPECT_EQ(est.PrimaBeneficioMostrada[6][1], cv::RedondearDecimales(static_cast<float>(tasa) * s / 1000, 4));
        EXPECT_EQ(est.SumaBeneficio[1][1], s);
    }
}

// ---- 6. Tariffs at the end of the tables ----

// A 5-year term over ages 75 to 85 is priced at every age (it never compares with a 20-year
// plan); each row is that of a tariff of its own age.
TEST(Multilinea, TarifaCortaHastaLos85) {
    cv::EntradaCalculo e = Cotizacion({De("1", 5, 5)}, 40, "No");
    e.optDetalle = false;
    e.txtEdadInicial = "75";
    e.txtEdadFinal = "85";
    cv::Calculo calc(Muestra()), una(Muestra());
    const cv::ResultadoCalculo r = calc.CalcularCotizacion(e);
    EXPECT_FALSE(r.mensaje.has_value());
    ASSERT_EQ(r.filasTarifa.size(), 11u);
    for (int edad = 75; edad <= 85; ++edad) {
        cv::EntradaCalculo u = e;
        u.txtEdadInicial = u.txtEdadFinal = std::to_string(edad);
        const auto f = una.CalcularCotizacion(u).filasTarifa.at(0);
        EXPECT_EQ(cv::ColumnasTarifa(r.filasTarifa[static_cast<size_t>(edad - 75)]), cv::ColumnasTarifa(f)) << edad;
    }
}

// ---- 7. A year of certain death ----

// Whole life with a medical extra premium that brings q to 1 before age 99 (150 % for a smoker of
// 40: q(98) = 0.66815 on the 1958 CSO; 300 % for a non-smoker of 30, rated at 28: from age 95,
// q = 0.35124) prices, and from the year of certain death its value is the whole sum, as at the
// end of the table; before it the value stays below.
TEST(Multilinea, MuerteSeguraAntesDelFinDeLaTabla) {
    struct Caso {
        const char* fuma;
        int edad, x;
        const char* extra;
        double factor;
    };
    const auto q = QMuestra(8);
    Corrida correr(Muestra());
    for (const auto& c : {Caso{"Si", 40, 40, "150", 1.5}, Caso{"No", 30, 28, "300", 3.0}}) {
        SCOPED_TRACE(c.extra);
        int segura = 0;  // first policy year whose q, under the factor, reaches 1
        for (int a = c.x; a <= 98 && !segura; ++a)
            if (q[static_cast<size_t>(a)] * c.factor >= 1) segura = a - c.x + 1;
        ASSERT_GT(segura, 12);
        cv::EntradaCalculo e = Cotizacion({De("11", 99, 99)}, c.edad, c.fuma);
        e.txtExtraPrimaMedica = c.extra;
        const cv::EstadoMotor* est = nullptr;
        ASSERT_NO_THROW(est = &correr(e));
        const int n = 99 - c.x;
        ASSERT_EQ(est->MaxAnosIlustrar, 99 - c.edad);
        for (int k = 3; k < segura; ++k) EXPECT_LT(est->ValorRescate[k], Currency::DesdeEntero(1000000)) << "año " << k;
        for (int k = segura; k <= std::min(n, 99 - c.edad); ++k)
            EXPECT_EQ(est->ValorRescate[k], Currency::DesdeEntero(1000000)) << "año " << k;
        EXPECT_GT(est->PrimerRecibo, 0);
    }
}

// ---- 8. The surrender percentage in single precision ----

// A 5-year endowment in dollars (method 4, 5 premiums): the percentage starts at 0.85f and rises
// by 1.26^k / 66.32 a year in single precision; each year's value is that percentage of the
// reserve on the sum of 100 000.
TEST(Multilinea, PorcentajeDeRescateEnPrecisionSimple) {
    Corrida correr(Muestra());
    const cv::EstadoMotor& est = correr(Cotizacion({De("25", 5, 5)}, 40, "No", "Dólares", "100,000.00"));
    float f = 0.85f;
    for (int k = 3; k <= 5; ++k) {
        f = static_cast<float>(std::min(1.0, f + std::pow(1.26, k) / 66.32));
        const double valor = f * est.ReservaRescate[k];
        EXPECT_EQ(est.ValorRescate[k], Currency::DesdeDouble((valor < 1 ? 0 : valor) * 100000 / 1000)) << "año " << k;
    }
    EXPECT_EQ(static_cast<float>(est.RescateMil[3] / est.ReservaRescate[3]), 0.88016254f);
}

// ---- 9. The retirement premium ----

// The retirement product has its second gross rate (the endowment part of its premium); the
// retirement premium is the line's sum times it, a real amount below the line's premium.
TEST(Multilinea, PrimaDelPlanDeRetiro) {
    Corrida correr(Muestra());
    const cv::EstadoMotor& est = correr(Cotizacion({De("26", 65, 65)}, 40, "No", "Dólares", "90,000.00"));
    EXPECT_GT(est.PrimaTarifa2, 0);
    EXPECT_LT(est.PrimaTarifa2, est.PrimaTarifa);
    EXPECT_DOUBLE_EQ(est.PrimaSegundaTarifa, 90000 / 1000.0 * est.PrimaTarifa2);
    EXPECT_LT(est.PrimaSegundaTarifa, est.PrimaLineaPrimerAno[1]);
}

}  // namespace
}  // namespace valores
