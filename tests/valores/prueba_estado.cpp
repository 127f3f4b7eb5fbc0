// A calculation starts from a clear state, and one that meets an input the engine cannot
// support is abandoned with an error and leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "apoyo.h"

namespace valores {
namespace {

// Rider ids go into consecutive slots starting at slot 1, each at 100 % participation, so {"3",
// "4"} puts "3" in slot 1 and "4" in slot 2 and leaves slot 0 untouched.
cv::LineaCotizacion ConBeneficios(cv::LineaCotizacion l, std::initializer_list<const char*> ids) {
    int slot = 1;
    for (const char* id : ids) {
        l.Beneficio[static_cast<size_t>(slot)] = id;
        l.ParticipacionBeneficio[static_cast<size_t>(slot)] = 100;
        ++slot;
    }
    return l;
}

// Quotes of the sample catalogue that leave much behind in the engine.
std::vector<std::pair<const char*, cv::EntradaCalculo>> Cotizaciones() {
    // Each pair is a label, used as the trace of the case, and an input run just before the probe
    // in a fresh engine.
    std::vector<std::pair<const char*, cv::EntradaCalculo>> v;
    {
        // Four riders on the first line together with a second line, a monthly payment form,
        // geometric contributions and a global sum fill many of the per-line, per-rider and
        // per-year tables at once.
        cv::LineaCotizacion l = ConBeneficios(Linea("11", 99, 20), {"1", "3", "6", "7"});
        l.Ordinario = 1;
        cv::EntradaCalculo e = prueba::Entrada({l, Linea("15", 20, 20, 0, 5, true)});
        e.txtSumaAseguradaGlobal = "2500000";
        e.comFormaPago = "Mensual";
        e.AportNumPagos = 5;
        e.AportMonto = 2000;
        e.AportTasaIncrementoPct = 10;
        e.comTipoIncremento = "Geometrico";
        v.emplace_back("vida entera con beneficios, dotal creciente y aportaciones", e);
    }
    {
        // Whole life in dollars with a non-smoking woman touches the currency and the age
        // discounts, which the probe never sets.
        cv::LineaCotizacion l = Linea("12", 99, 99);
        l.Ordinario = 1;
        cv::EntradaCalculo e = prueba::Entrada({l});
        e.comMoneda = "Dólares";
        e.comFormaPago = "Quincenal";
        e.comFuma = "No";
        e.comSexo = "Femenino";
        v.emplace_back("vida entera en dólares, no fumadora", e);
    }
    {
        // With optDetalle off and a start and end age, the engine runs a tariff over several ages,
        // as in CadaEdadDeLaTarifaEsSuCotizacion, rather than one quote.
        cv::EntradaCalculo e = prueba::Entrada({Linea("1", 20, 20, 60, 5), Linea("3", 15, 15, 40)});
        e.optDetalle = false;
        e.txtEdadInicial = "30";
        e.txtEdadFinal = "35";
        e.AportNumPagos = 3;
        e.AportFondoFinal = 80000;
        e.dbcPago = "20";
        v.emplace_back("tarifa de 30 a 35 con fondo final", e);
    }
    {
        cv::EntradaCalculo e = prueba::Entrada({Linea("16", 20, 20)});
        e.dbcPago = "20";
        e.dbcPlazo = "20";
        v.emplace_back("temporal con devolución de primas", e);
    }
    return v;
}

// What the result windows read of the probe quote.
void Comparar(const cv::EstadoMotor& a, const cv::EstadoMotor& b) {
    for (int k = 0; k <= 99; ++k) {
        SCOPED_TRACE(::testing::Message() << "año " << k);
        EXPECT_EQ(a.ReservaRescate[k], b.ReservaRescate[k]);
        EXPECT_EQ(a.ReservaNivelada[k], b.ReservaNivelada[k]);
        EXPECT_EQ(a.AnualidadDuracion[k], b.AnualidadDuracion[k]);
        EXPECT_EQ(a.RescateMil[k], b.RescateMil[k]);
        EXPECT_EQ(a.DividendoMil[k], b.DividendoMil[k]);
        EXPECT_EQ(a.ProteccionTotal[k], b.ProteccionTotal[k]);
        EXPECT_EQ(a.ValorRescate[k], b.ValorRescate[k]);
        EXPECT_EQ(a.PrimaBasicaAno[k], b.PrimaBasicaAno[k]);
        EXPECT_EQ(a.PrimaAnualizada[k], b.PrimaAnualizada[k]);
        EXPECT_EQ(a.PrimaBeneficiosAno[k], b.PrimaBeneficiosAno[k]);
        EXPECT_EQ(a.DividendosAcumulados[k], b.DividendosAcumulados[k]);
        EXPECT_EQ(a.FondoAcumulado[k], b.FondoAcumulado[k]);
        EXPECT_EQ(a.AportacionAno[k], b.AportacionAno[k]);
        EXPECT_EQ(a.AportacionMostrada[k], b.AportacionMostrada[k]);
        EXPECT_EQ(a.SeguroSaldado[k], b.SeguroSaldado[k]);
        EXPECT_EQ(a.AnosProrrogado[k], b.AnosProrrogado[k]);
    }
    for (int l = 1; l <= 10; ++l) {
        EXPECT_EQ(a.PrimaAcumuladaLineas[l], b.PrimaAcumuladaLineas[l]) << "línea " << l;
        EXPECT_EQ(a.PrimaBeneficiosLinea[l], b.PrimaBeneficiosLinea[l]) << "línea " << l;
        EXPECT_EQ(a.TipoPlanLinea[l], b.TipoPlanLinea[l]) << "línea " << l;
    }
    // Totals outside the tables, read once per quote.
    EXPECT_EQ(a.PrimaNeta, b.PrimaNeta);
    EXPECT_EQ(a.PrimaTarifa, b.PrimaTarifa);
    EXPECT_EQ(a.PrimerRecibo, b.PrimerRecibo);
    EXPECT_EQ(a.ReciboSubsecuente, b.ReciboSubsecuente);
    EXPECT_EQ(a.DerechoPoliza, b.DerechoPoliza);
    EXPECT_EQ(a.MontoAportacion, b.MontoAportacion);
    EXPECT_EQ(a.NumBeneficios, b.NumBeneficios);
    EXPECT_EQ(a.FactorCrecimiento, b.FactorCrecimiento);
}

// Two lines with growth (one without growth years in the product, so that it starts from the
// growth factor as found), riders, a contribution and whole life.
cv::EntradaCalculo Sonda() {
    // The whole-life line is the third one, so its flag is Ordinario2 and not Ordinario.
    cv::LineaCotizacion vida = ConBeneficios(Linea("11", 99, 99, 50, 5), {"3", "4"});
    vida.Ordinario2 = 1;  // the whole-life flag of lines after the first
    cv::EntradaCalculo e = prueba::Entrada({Linea("15", 25, 25, 25, 5, true), Linea("3", 20, 20, 25, 3), vida});
    e.AportNumPagos = 2;
    e.AportMonto = 1000;
    e.comTipoIncremento = "Aritmetico";
    e.comPlan = "Dotal";
    return e;
}

TEST(Estado, CadaCalculoEmpiezaLimpio) {
    // The reference is the probe in an engine that has run nothing before it.
    const cv::EstadoMotor limpio = Corrida(prueba::MotorMuestra())(Sonda());
    for (const auto& [que, antes] : Cotizaciones()) {
        SCOPED_TRACE(que);
        // A new engine per case keeps one case's leftovers out of the next; only the quote run
        // just before the probe can disturb it.
        Corrida correr(prueba::MotorMuestra());
        correr(antes);
        Comparar(correr(Sonda()), limpio);
    }
}

// Every age of a tariff is the individual quote of that age: nothing of one age reaches the next.
TEST(Estado, CadaEdadDeLaTarifaEsSuCotizacion) {
    // Ages 36 to 41 inclusive give the six rows checked below.
    cv::EntradaCalculo tarifa = prueba::Entrada(
        {Linea("15", 20, 20, 50, 5, true), Linea("3", 15, 15, 25), ConBeneficios(Linea("1", 20, 20, 25), {"1", "3"})});
    tarifa.dbcPago = "20";
    tarifa.comFormaPago = "Trimestral";
    tarifa.optDetalle = false;
    tarifa.txtEdadInicial = "36";
    tarifa.txtEdadFinal = "41";
    Corrida correr(prueba::MotorMuestra());
    correr(tarifa);
    // The rows are copied out of the last result before the loop runs its individual quotes.
    const std::vector<cv::FilaTarifa> filas = correr.ultima.filasTarifa;
    ASSERT_EQ(filas.size(), 6u);
    for (const auto& f : filas) {
        SCOPED_TRACE(::testing::Message() << "edad " << f.Edad);
        // The same input with detail on and a single age, in an engine of its own, must give the
        // numbers of that tariff row.
        cv::EntradaCalculo individual = tarifa;
        individual.optDetalle = true;
        individual.txtEdad = std::to_string(f.Edad);
        Corrida sola(prueba::MotorMuestra());
        const cv::EstadoMotor& est = sola(individual);
        EXPECT_EQ(f.PrimerRecibo, est.PrimerRecibo);
        EXPECT_EQ(f.ReciboSubsecuente, est.ReciboSubsecuente);
        EXPECT_EQ(f.ProteccionTotal1, est.ProteccionTotal[1]);
        // Row entry i is the surrender value of year 5 × (i + 1): i = 0 is year 5, i = 3 is year
        // 20.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.rescate[static_cast<size_t>(i)], est.ValorRescate[5 * (i + 1)].ComoDouble())
                << "año " << 5 * (i + 1);
    }
    // Year 10 of the first age must be positive, so the equalities above do not pass by comparing
    // zeros.
    EXPECT_GT(filas[0].rescate[1], 0.0);
}

TEST(Estado, EntradaNoSoportadaLanzaErrorYDejaElEstadoLimpio) {
    // Product 46 on a mortality table of constant -5, next to product 40 with defaults, so the
    // failing quote can switch only the product of its line.
    CatalogoPrueba c;
    // A table with a negative rate gives a negative premium, which no quote may show.
    c.ConMortalidad(6, Constante(-5));
    Producto negativa;
    negativa.id = "46";
    negativa.mortalidadPrima = negativa.mortalidadRescate = 6;
    c.ConProducto(negativa);
    Producto p;
    p.id = "40";
    c.ConProducto(p);
    const auto motor = c.Motor();

    struct Caso {
        const char* que;
        std::function<void(cv::EntradaCalculo&)> cambio;
    };
    const Caso casos[] = {
        {"once líneas", [](cv::EntradaCalculo& e) { e.lineas.resize(12, Linea("40", 10, 10, 10)); }},
        {"producto fuera del catálogo", [](cv::EntradaCalculo& e) { e.lineas[1].Producto = "99"; }},
        {"beneficio fuera del catálogo", [](cv::EntradaCalculo& e) { e.lineas[1].Beneficio[1] = "9"; }},
        {"forma de pago desconocida", [](cv::EntradaCalculo& e) { e.comFormaPago = "Semanal"; }},
        {"mortalidad negativa",
         [](cv::EntradaCalculo& e) {
             e.lineas[1].Producto = "46";
             e.lineas[1].Dotal = 0;
         }},
        {"edad y plazo más allá de la tabla", [](cv::EntradaCalculo& e) { e.txtEdad = "90"; }},
        {"sin años de pago", [](cv::EntradaCalculo& e) { e.lineas[1].PlazoPago = 0; }},
        {"temporal anual más allá de la tabla",
         [](cv::EntradaCalculo& e) {
             e.txtEdad = "95";
             e.lineas[1].PlazoSeguro = e.lineas[1].PlazoPago = 1;
         }},
    };
    // The good quote must give a positive first-year premium, so the zeros checked after a failure
    // mean the state was cleared.
    const cv::EntradaCalculo buena = prueba::Entrada({Linea("40", 20, 20, 100, 0, true)});
    const cv::EstadoMotor esperado = Corrida(motor)(buena);
    ASSERT_GT(esperado.PrimaAnualizada[1], 0.0);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        // The good quote runs first so the state is full when the bad one fails; without it,
        // clearing would go untested.
        Corrida correr(motor);
        correr(buena);
        cv::EntradaCalculo mala = buena;
        caso.cambio(mala);
        // Reaching the next line means the bad quote returned normally, which fails the case.
        try {
            correr(mala);
            ADD_FAILURE() << "no lanzó ErrorCalculo";
        } catch (const cv::ErrorCalculo& ex) {
            // Only ErrorCalculo passes, and it must carry a message of more than ten characters.
            EXPECT_GT(std::string(ex.what()).size(), 10u);
        } catch (const std::exception& ex) {
            // Any other std::exception is reported with its message; anything not derived from
            // std::exception leaves the test uncaught.
            ADD_FAILURE() << "lanzó otra excepción: " << ex.what();
        }
        // The failing call returned no state, so the engine's own state is read directly.
        const cv::EstadoMotor& est = correr.calc.Estado();
        EXPECT_EQ(est.NumLineas, 0);
        // The first line's product must be empty again, not the "40" left by the good quote.
        EXPECT_EQ(est.ProductoLinea[1], "");
        EXPECT_EQ(est.SumaAseguradaGlobal, cv::Currency());
        EXPECT_EQ(est.MaxAnosIlustrar, 0);
        EXPECT_EQ(est.PrimerRecibo, 0.0f);
        // Years 1 to 99 of the tables are checked; year 0 is left out.
        for (int k = 1; k <= 99; ++k) {
            EXPECT_EQ(est.PrimaAnualizada[k], 0.0) << "año " << k;
            EXPECT_EQ(est.ReservaRescate[k], 0.0) << "año " << k;
            EXPECT_EQ(est.RescateMil[k], 0.0) << "año " << k;
            EXPECT_EQ(est.ValorRescate[k], cv::Currency()) << "año " << k;
            EXPECT_EQ(est.ProteccionTotal[k], 0.0) << "año " << k;
        }
        // The engine goes on calculating as if nothing had happened.
        Comparar(correr(buena), esperado);
    }
}

}  // namespace
}  // namespace valores
