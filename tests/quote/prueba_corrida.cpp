// The calculation run on the window: a quote calculated end to end, its grid and premium
// fields, the premium of every payment frequency, and a calculation the engine abandons.
#include <gtest/gtest.h>

#include <cmath>

#include "apoyo.h"
#include "core/formato.h"
#include "data/catalogo.h"
#include "quote/corrida.h"

namespace prueba_app {
namespace {

using cv::cotizacion::CalcularMontos;
using cv::cotizacion::CorridaCalculo;
using cv::cotizacion::FlujoLineas;

// The engine catalogue is bound from the sample base only on the first call. That happens inside a
// function-local static, so the C++ rules make it a one-time step. Every later call, from every
// fixture in this binary, gets the same shared, read-only catalogue instead of binding it again.
std::shared_ptr<const cv::CatalogoMotor> Motor() {
    static auto m = std::make_shared<const cv::CatalogoMotor>(cv::datos::VincularCatalogo(CV_BASE_MUESTRA));
    return m;
}

// A session whose lines workflow and calculation run both work on the same window w. The
// calculation run c takes f by reference, and members are built in declaration order, so f must
// stay declared before c. The constructor fills a ready prospect: age 35, non-smoker, agent 7, sum
// 1,000,000.00. It then calls the sum field's lost-focus handler, so whatever that handler does
// after typing has already run before each test.
struct Calculando : Sesion {
    FlujoLineas f{w};
    CorridaCalculo c{w, f, Motor()};
    Calculando() {
        Nombre("ANA LOPEZ");
        Edad("35");
        w.comFuma.MostrarTexto("No");
        w.txtNumAge.texto = "7";
        w.FijarSumaAsegurada("1,000,000.00");
        w.txtSumaAseguradaGlobal_LostFocus();
    }
};

// A single line of product 1 with a term of 20 and the M.A. rider ticked through its click
// handler. This checks the results grid, the engine's discount and every premium field against one
// hand-computed basic premium.
TEST(Corrida, UnaLineaDeExtremoAExtremo) {
    Calculando s;
    s.Producto("1");
    s.Pago("20");
    s.SalirParticipacion();
    s.w.chkma.marcada = true;
    s.w.chkma_Click();
    // Messages left over from filling the line are dropped, so the emptiness check below sees only
    // what the calculation itself reported.
    s.guion.mensajes.clear();
    s.c.butCalcular_Click();
    // The streamed text is only evaluated when the assertion fails, that is, when the list holds
    // at least one message. Indexing the first message is therefore reached only when one exists.
    ASSERT_TRUE(s.guion.mensajes.empty()) << s.guion.mensajes[0].texto;
    ASSERT_TRUE(s.c.calculado);
    const cv::EstadoMotor& e = s.c.Motor().Estado();
    // A successful calculation stores the single line, leaves edit mode (0) and enables
    // "&Generar".
    EXPECT_EQ(s.f.tabla.NumLineasCotizacion, 1);
    EXPECT_EQ(s.w.ModoEdicion, 0);
    EXPECT_TRUE(s.w.butGenerar.habilitado);

    // Row 0 holds the headers, row 1 the basic line and row 2 the M.A. rider. Column 1 is the sum,
    // 2 the rider premium, 3 the issue expense and 4 the premium. Money cells carry a trailing
    // space.
    auto& g = s.w.dbgProductosCotizacion;
    ASSERT_GE(g.filas, 3);
    EXPECT_EQ(g.Celda(0, 1), "Suma Asegurada");
    EXPECT_EQ(g.Celda(1, 0), "Básica " + s.NombreProducto("1"));
    EXPECT_EQ(g.Celda(1, 1), "1,000,000.00 ");
    EXPECT_EQ(g.Celda(1, 3), "350.00 ");  // the product's issue expense
    EXPECT_EQ(g.Celda(2, 0), "M.A.");
    EXPECT_EQ(g.Celda(2, 2), "800.00 ");  // 0.80 per 1000
    // Basic premium: the tariff rate per 1000 less the volume discount of a sum of 1 000 000
    // (0.5 per 1000), times the sum, plus the expense.
    EXPECT_FLOAT_EQ(e.DescuentoVolumen[1], 0.5f);
    // The tariff rate is per 1000 and the sum is 1 000 000, so the rate times 1000 gives the
    // premium, which is rounded to cents before adding the 350 expense. For example, a rate of 2.0
    // gives (2.0 - 0.5) × 1000 = 1500.00, plus 350, which is 1850.00.
    const double basica = std::round((e.PrimaTarifa - 0.5) * 1000 * 100) / 100 + 350;
    EXPECT_EQ(g.Celda(1, 4), cv::Formatear(basica, cv::kF2));
    // The net premium is the basic premium plus the rider's 800. The 600 policy fee is added only
    // to the first receipt and the total. With annual payment the subsequent receipt equals the
    // net premium and nothing is fractional.
    EXPECT_EQ(s.w.txtprimaneta.texto, cv::Formatear(basica + 800, cv::kF1));
    EXPECT_EQ(s.w.txtderechopoliza.texto, "600.00 ");
    EXPECT_EQ(s.w.txtSubsecuentes.texto, cv::Formatear(basica + 800, cv::kF1));  // annual: one receipt
    EXPECT_EQ(s.w.txt1erRecibo.texto, cv::Formatear(basica + 800 + 600, cv::kF1));
    EXPECT_EQ(s.w.txtTotal.texto, cv::Formatear(basica + 800 + 600, cv::kF1));
    EXPECT_EQ(s.w.txtPagoFraccionado.texto, "0.00 ");
}

// The currency text picks the surcharge for paying by instalment. The expected pesos amounts equal
// 10000 × 1.037 / 2, 10000 × 1.055 / 4 and 10000 × 1.065 / 12. The fee of 600 is added once, to
// the annual payment (10600) and to the monthly payment (887.50 + 600 = 1487.50).
TEST(Corrida, MontosPorFrecuencia) {
    auto pesos = CalcularMontos("Pesos", 10000, 600, false);
    EXPECT_EQ(pesos.PagoSemestralNeto, cv::Currency::DesdeDouble(5185.00));
    EXPECT_EQ(pesos.PagoTrimestralNeto, cv::Currency::DesdeDouble(2637.50));
    EXPECT_EQ(pesos.PagoMensualNeto, cv::Currency::DesdeDouble(887.50));
    EXPECT_EQ(pesos.PagoAnual, cv::Currency::DesdeDouble(10600));
    EXPECT_EQ(pesos.PagoMensual, cv::Currency::DesdeDouble(1487.50));
    // The dollar amounts match lower factors: 10000 × 1.021 / 2 = 5105.00, 10000 × 1.032 / 4 =
    // 2580.00, and 10000 × 1.039 / 12 = 865.833…, which rounds to 865.83.
    auto dolares = CalcularMontos("Dólares", 10000, 45, false);
    EXPECT_EQ(dolares.PagoSemestralNeto, cv::Currency::DesdeDouble(5105.00));
    EXPECT_EQ(dolares.PagoTrimestralNeto, cv::Currency::DesdeDouble(2580.00));
    EXPECT_EQ(dolares.PagoMensualNeto, cv::Currency::DesdeDouble(865.83));
    // An unlisted currency with the last flag false leaves every amount at a zero Currency. With
    // the flag true, the annual net is still given, rounded to the cent: 10000.126 becomes
    // 10000.13.
    auto otra = CalcularMontos("Euros", 10000, 45, false);
    EXPECT_EQ(otra.PagoAnualNeto, cv::Currency());
    EXPECT_EQ(otra.PagoMensualNeto, cv::Currency());
    EXPECT_EQ(CalcularMontos("Euros", 10000.126, 0, true).PagoAnualNeto, cv::Currency::DesdeDouble(10000.13));
}

// A first calculation fills the premium field, then "&Generar" is run with a sum the engine
// refuses. The refusal must leave the run uncalculated, with exactly one message naming the sum
// assured. It must also leave no premium text and no grid rows from the earlier calculation.
TEST(Corrida, UnCalculoAbandonadoNoDejaResultados) {
    Calculando s;
    s.Producto("1");
    s.Pago("20");
    s.SalirParticipacion();
    s.c.butCalcular_Click();
    ASSERT_TRUE(s.c.calculado);
    ASSERT_FALSE(s.w.txtprimaneta.texto.empty());
    // An amount no money field holds: the engine refuses the quote.
    s.w.txtSumaAseguradaGlobal.texto = "1E300";
    // Cleared so the count below includes only the refusal's message.
    s.guion.mensajes.clear();
    s.c.butGenerar_Click();
    EXPECT_FALSE(s.c.calculado);
    ASSERT_EQ(s.guion.mensajes.size(), 1u);
    EXPECT_NE(s.guion.mensajes[0].texto.find("suma asegurada"), std::string::npos) << s.guion.mensajes[0].texto;
    EXPECT_EQ(s.w.txtprimaneta.texto, "");
    EXPECT_EQ(s.w.dbgProductosCotizacion.filas, 0);
}

}  // namespace
}  // namespace prueba_app

namespace prueba_app {
namespace {

// Switching to rate mode through "&Tarifas". The final age it proposes depends on the term: the
// attained-age terms 65 and 60 give 60 and 55, while an empty term or a 20-year term gives 70. The
// payment is only chosen when the case has one, but the term box is always given the case's text,
// even when it is empty.
TEST(ModoTarifa, CambioDeModoYEdadFinalPorPlazo) {
    struct Caso {
        const char* pago;
        const char* edadFinal;
    };
    for (const Caso& c : {Caso{"65", "60"}, Caso{"60", "55"}, Caso{"", "70"}, Caso{"20", "70"}}) {
        SCOPED_TRACE(c.pago);
        Calculando s;
        s.Producto("1");
        if (*c.pago) s.Pago(c.pago);
        s.w.dbcPlazo.texto = c.pago;
        s.f.butTarifas_Click();
        EXPECT_EQ(s.w.txtEdadFinal.texto, c.edadFinal);
        // In rate mode the summary option is selected, and the frame and command for going back
        // are shown. "&Tarifas" and the premium fields are hidden.
        EXPECT_EQ(s.f.tabla.ModoTarifa, 1);
        EXPECT_TRUE(s.w.optResumen.seleccionado);
        EXPECT_TRUE(s.w.Frame4.visible);
        EXPECT_TRUE(s.w.butCotizador.visible);
        EXPECT_FALSE(s.w.butTarifas.visible);
        EXPECT_FALSE(s.w.txtprimaneta.visible);
        EXPECT_FALSE(s.w.lblSubsecuentes.visible);
    }
    // Going back with "&Cotizador" restores mode 0 and the detail option, shows the premium field
    // again and resets the product box to "0".
    Calculando s;
    s.f.butTarifas_Click();
    s.f.butCotizador_Click();
    EXPECT_EQ(s.f.tabla.ModoTarifa, 0);
    EXPECT_TRUE(s.w.optDetalle.seleccionado);
    EXPECT_TRUE(s.w.txtprimaneta.visible);
    EXPECT_FALSE(s.w.Frame4.visible);
    EXPECT_EQ(s.w.txtProducto.texto, "0");
}

// In rate mode a calculation over ages 40 to 42 writes one grid row per age under a header row.
// The premium fields stay empty.
TEST(ModoTarifa, CalcularEscribeUnaFilaPorEdadYGenerarLlevaALaHoja) {
    Calculando s;
    s.Producto("1");
    s.Pago("20");
    s.SalirParticipacion();
    s.f.butTarifas_Click();
    s.w.txtEdadInicial.texto = "40";
    s.w.txtEdadFinal.texto = "42";
    s.guion.mensajes.clear();
    s.c.butCalcular_Click();
    ASSERT_TRUE(s.guion.mensajes.empty()) << s.guion.mensajes[0].texto;
    const auto& g = s.w.dbgProductosCotizacion;
    ASSERT_EQ(g.filas, 4);  // header and three ages
    EXPECT_EQ(g.Celda(0, 0), "Edad");
    EXPECT_EQ(g.Celda(0, 7), "Año 20");
    EXPECT_EQ(g.Celda(1, 0), "40");
    EXPECT_EQ(g.Celda(3, 0), "42");
    // Column 3 holds the sum, written without the trailing space that the quote grid's money cells
    // carry.
    EXPECT_EQ(g.Celda(1, 3), "1,000,000.00");
    EXPECT_EQ(s.w.txtprimaneta.texto, "");  // the premium fields are not filled in this mode

    // The two display callbacks are replaced by counters. With the summary option, "&Generar"
    // ticks chkcalc and shows the rate sheet once, with the three rate rows. With the detail
    // option, it shows the study instead.
    int hojas = 0, estudios = 0;
    s.c.MostrarHojaTarifa = [&](const cv::Calculo&, const cv::ResultadoCalculo& r) {
        ++hojas;
        EXPECT_EQ(r.filasTarifa.size(), 3u);
    };
    s.c.MostrarEstudio = [&](const cv::Calculo&) { ++estudios; };
    s.c.butGenerar_Click();
    EXPECT_TRUE(s.w.chkcalc.marcada);
    EXPECT_EQ(hojas, 1);
    EXPECT_EQ(estudios, 0);
    s.w.optResumen.seleccionado = false;
    s.w.optDetalle.seleccionado = true;
    s.c.butGenerar_Click();
    EXPECT_EQ(hojas, 1);
    EXPECT_EQ(estudios, 1);
}

}  // namespace
}  // namespace prueba_app

namespace prueba_app {
namespace {

TEST(Corrida, RejillaConLosBeneficiosDeCadaLineaYLaAportacion) {
    Calculando s;
    s.w.FijarSumaAsegurada("2,000,000.00");
    // Line 1: 60 % of a term with critical illness (slot 6); line 2: 40 % of an endowment with MA.
    s.Producto("1");
    s.Pago("20");
    s.w.txtParticipacion.texto = "60";
    s.SalirParticipacion();
    s.w.chkenfgr.marcada = true;
    s.w.chkenfgr_Click();
    s.f.butAceptar_Click();
    s.f.butAgregar_Click();
    s.Producto("15");
    s.Pago("20");
    s.w.txtParticipacion.texto = "40";
    s.SalirParticipacion();
    s.w.chkma.marcada = true;
    s.w.chkma_Click();
    s.f.butAceptar_Click();
    ASSERT_EQ(s.f.tabla.NumLineasCotizacion, 2);
    s.w.Proceso().AportNumPagos = 5;
    s.w.Proceso().AportMonto = 10000;
    s.guion.mensajes.clear();
    s.c.butCalcular_Click();
    ASSERT_TRUE(s.guion.mensajes.empty()) << s.guion.mensajes[0].texto;
    ASSERT_TRUE(s.c.calculado);
    const auto& g = s.w.dbgProductosCotizacion;
    std::vector<std::string> columna0;
    // Collection starts at grid row 1, so element k is row k + 1. For example, element 4, "M.A.",
    // is row 5, whose sum is read below.
    for (int f = 1; f < g.filas; ++f) columna0.push_back(g.Celda(f, 0));
    ASSERT_GE(columna0.size(), 5u);
    EXPECT_EQ(columna0[0], "Básica " + s.NombreProducto("1"));
    EXPECT_EQ(columna0[1], "E.G.%25");  // line 1's own rider, under its basic row
    // Each rider shows the sum it covers on its line: 25 % of line 1's 1 200 000 for critical
    // illness, line 2's 800 000 for accidental death (not 25 % of the global sum, nor the
    // global sum).
    EXPECT_EQ(g.Celda(2, 1), "300,000.00 ");
    EXPECT_EQ(g.Celda(5, 1), "800,000.00 ");
    EXPECT_EQ(columna0[2], "Dotal");          // the first contribution
    EXPECT_EQ(columna0[3], "Básica " + s.NombreProducto("15"));
    EXPECT_EQ(columna0[4], "M.A.");
    const cv::EstadoMotor& e = s.c.Motor().Estado();
    // The expected net premium adds the first contribution, the accumulated line premium at index
    // 2 (the last of the two lines) and the rider premiums of both lines.
    const cv::Currency esperado = e.PrimeraAportacion + e.PrimaAcumuladaLineas[2] + e.PrimaBeneficiosLinea[1] +
                                  e.PrimaBeneficiosLinea[2];
    EXPECT_EQ(s.w.txtprimaneta.texto, cv::Formatear(esperado, cv::kF1));
    EXPECT_EQ(e.PrimeraAportacion, cv::Currency::DesdeEntero(10000));
}

}  // namespace
}  // namespace prueba_app

namespace prueba_app {
namespace {

// A prospect of age 0 with a one-year payment. The results from "Ca&lcular" must survive
// "&Generar", with the same premium text and more than a header row in the grid.
TEST(Corrida, GenerarConservaLosResultadosDeUnRecienNacido) {
    // The quote check writes "0" into an age of 0: the same text, so no change rule runs and
    // the results grid "Ca&lcular" filled stays.
    Calculando s;
    s.Edad("0");
    s.Producto("1");
    s.Pago("1");
    s.SalirParticipacion();
    s.c.butCalcular_Click();
    ASSERT_TRUE(s.c.calculado);
    const std::string prima = s.w.txtprimaneta.texto;
    ASSERT_FALSE(prima.empty());
    s.c.butGenerar_Click();
    EXPECT_EQ(s.w.txtprimaneta.texto, prima);
    EXPECT_GT(s.w.dbgProductosCotizacion.filas, 1);
}

}  // namespace
}  // namespace prueba_app
