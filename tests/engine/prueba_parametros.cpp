// Technical parameters: management options, product parameters, commission schedule,
// payment-frequency surcharge, issue expense once per product, product groups, volume discount.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalogo_prueba.h"

namespace prueba {
namespace {

using cv::Currency;

TEST(OpcionesGerenciales, SeLeenPorNombreYPosicion) {
    CatalogoPrueba c;
    c.ConOpcion("Tasa de Interes Pesos", 6.5).ConOpcion("Recargo Trimestral Dolares", 3.0);
    for (int k = 1; k <= 12; ++k) {
        char n[64];
        std::snprintf(n, sizeof n, "Primas de Dotal a corto plazo pesos %02d", k);
        c.ConOpcion(n, 900.0 + k);
    }
    c.ConOpcion("Tope de Prima para Derecho de Poliza dolares 05", 5000.0).ConOpcion("Derecho de Poliza Pesos 03", 600.0);
    cv::Calculo calc(c.Motor());
    calc.LeerOpcionesGerenciales();
    const auto& est = calc.Estado();
    EXPECT_EQ(est.TasaInteresPesos, 6.5f);  // percent as stored
    // Not set in this catalogue, so the dollar rate, like the half-month dollar surcharge below,
    // is whatever the test catalogue builds by default.
    EXPECT_EQ(est.TasaInteresDolares, 4.0f);
    // Surcharges, unlike the interest rate, are divided by 100: the stored 3.0 becomes 0.03 in
    // single precision.
    EXPECT_EQ(est.RecargoTrimestralDolares, static_cast<float>(3.0 / 100));
    EXPECT_EQ(est.RecargoQuincenalDolares, static_cast<float>(4.2 / 100));
    EXPECT_EQ(est.EdadMinimaDescuento, 15);
    EXPECT_EQ(est.AnosDescuentoNoFumador, 2);
    EXPECT_EQ(est.AnosDescuentoMujer, 3);
    EXPECT_EQ(est.AnosRiesgoPreferente, 1);
    EXPECT_EQ(est.ParticipacionDividendos, 0.5f);
    // Suffixes 01 to 12 land in slots 1 to 12 with values 901 to 912; no option names slot 0, so
    // it must stay 0.
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(est.PrimaDotalCortoPesos[k], static_cast<float>(900 + k)) << k;
    EXPECT_EQ(est.PrimaDotalCortoPesos[0], 0);
    // Only slot 5 is named, so its neighbour, slot 6, keeps 0.
    EXPECT_EQ(est.TopePrimaDerechoDolares[5], 5000);
    EXPECT_EQ(est.TopePrimaDerechoDolares[6], 0);
    EXPECT_EQ(est.DerechoPolizaPesos[3], 600);
}

// Pesos surcharges are the company's fixed values, whatever the database holds.
TEST(OpcionesGerenciales, RecargosEnPesosFijos) {
    CatalogoPrueba c;
    // Both are stored as 9.0, yet the expected values are 6.5 % and 5.5 %, so these pesos options
    // are not taken from the table.
    c.ConOpcion("Recargo Mensual Pesos", 9.0).ConOpcion("Recargo Trimestral Pesos", 9.0);
    cv::Calculo calc(c.Motor());
    calc.LeerOpcionesGerenciales();
    const auto& est = calc.Estado();
    EXPECT_EQ(est.RecargoMensualPesos, static_cast<float>(6.5 / 100));
    EXPECT_EQ(est.RecargoTrimestralPesos, static_cast<float>(5.5 / 100));
    EXPECT_EQ(est.RecargoSemestralPesos, static_cast<float>(3.7 / 100));
    // The fourteen-day and half-month pesos surcharges are zero.
    EXPECT_EQ(est.RecargoCatorcenalPesos, 0);
    EXPECT_EQ(est.RecargoQuincenalPesos, 0);
}

TEST(OpcionesGerenciales, OpcionFaltanteAbandona) {
    cv::datos::CatalogoProductos base = CatalogoPrueba().Construir();
    // The options table without its first field.
    const auto& t = base.datOpcionesGerenciales.Fuente();
    // Field names from the second onward, so the first option's column is the one dropped.
    std::vector<std::string> campos(t.Campos().begin() + 1, t.Campos().end());
    auto sin = std::make_shared<cv::datos::Tabla>("Opciones Gerenciales", campos);
    // The first row without its first value, which keeps the values aligned with the shortened
    // field list.
    std::vector<Valor> fila(t.Fila(0).begin() + 1, t.Fila(0).end());
    sin->AgregarFila(fila);
    // Only the options record set is swapped; the rest of the catalogue is the unchanged sample.
    base.datOpcionesGerenciales = cv::datos::RecordSet(sin);
    cv::Calculo calc(std::make_shared<cv::CatalogoMotor>(base));
    const std::string m = Mensaje([&] { calc.LeerOpcionesGerenciales(); });
    // The read must stop with a message naming the absent option.
    EXPECT_NE(m.find("Tasa de Interes Pesos"), std::string::npos) << m;
}

// ---- product parameters ----

class Parametros : public ::testing::Test {
protected:
    // Runs LeerParametrosProducto for line k of a prepared quote.
    cv::EstadoMotor& Leer(const cv::EntradaCalculo& e, int k = 1) {
        // The engine is built once and reused, so catalogue changes made after the first call only
        // reach it when a test resets calc first.
        if (!calc) calc = std::make_unique<cv::Calculo>(cat.Motor());
        Preparar(*calc, e);
        // LeerParametrosProducto works on the line held in LineaActual, so that field is set after
        // Preparar and before the read.
        calc->Estado().LineaActual = static_cast<int16_t>(k);
        calc->LeerParametrosProducto();
        return calc->Estado();
    }
    CatalogoPrueba cat;
    std::unique_ptr<cv::Calculo> calc;
};

TEST_F(Parametros, CamposDelProducto) {
    Producto p;
    p.id = "7";
    p.nombre = "Temporal Creciente";
    p.mortalidadPrima = 15;
    p.mortalidadRescate = 8;
    p.tasaTecnica = 5.5;
    p.tasaReservas = 4.5;
    p.recargoFijo = 1.5;
    p.gastos = 350.25;
    p.comisiones = "C7";
    p.metodoPrima = 6;
    p.metodoRescate = 2;
    p.anosCrecimiento = 10;
    p.descuentoVolumen = "2";
    p.aplicaDescuentos = 1;
    p.descuentoDividendos = 1;
    p.recargoPrimaNeta = 0.05;
    cat.ConProducto(p).ConComisiones("C7", {{99, {{99, 0}}}});
    const auto& est = Leer(Entrada({Linea("7", 10, 10)}));

    EXPECT_EQ(est.TablaMortalidadPrima, "15");
    EXPECT_EQ(est.TablaMortalidadRescate, "8");
    EXPECT_EQ(est.TasaTecnica, static_cast<float>(5.5 / 100));
    EXPECT_EQ(est.TasaReservas, static_cast<float>(4.5 / 100));
    EXPECT_EQ(est.RecargoFijo, 1.5f);
    // Currency counts ten-thousandths: 350.25 × 10 000 = 3 502 500.
    EXPECT_EQ(est.GastosExpedicion, Currency::DesdeDiezmilesimos(3502500));
    EXPECT_EQ(est.GastosExpedicionLinea[1], est.GastosExpedicion);
    EXPECT_EQ(est.TablaComisiones, "C7");
    EXPECT_EQ(est.MetodoPrima, 6);
    EXPECT_EQ(est.MetodoRescate, 2);
    // A stored 10 becomes 11, while AnosDeCrecimiento shows 0 staying 0: one is added only to a
    // non-zero count.
    EXPECT_EQ(est.AnosCrecimiento, 11);
    EXPECT_EQ(est.TablaDescuentoVolumen, 2);
    EXPECT_EQ(est.AplicaDescuentosEdad, 1);
    EXPECT_EQ(est.DescuentoDividendos, 1);
    EXPECT_EQ(est.RecargoPrimaNeta, 0.05f);
    EXPECT_EQ(est.Moneda, "Pesos");
    // Each force is ln(1 + rate), taken in double from the single-precision rate and stored back
    // as float.
    EXPECT_EQ(est.FuerzaTecnica, static_cast<float>(std::log(1.0 + static_cast<double>(est.TasaTecnica))));
    EXPECT_EQ(est.FuerzaReservas, static_cast<float>(std::log(1.0 + static_cast<double>(est.TasaReservas))));
    EXPECT_EQ(est.TasaFondo, static_cast<float>(5.5 / 100));
}

TEST_F(Parametros, TasaDelFondoPorMoneda) {
    auto e = Entrada({Linea("1", 10, 10)});
    e.comMoneda = "Dólares";
    // The fund rate follows the window's currency, 4 % for dollars and 5.5 % for pesos, and is
    // read again on the same engine.
    EXPECT_EQ(Leer(e).TasaFondo, static_cast<float>(4.0 / 100));
    e.comMoneda = "Pesos";
    EXPECT_EQ(Leer(e).TasaFondo, static_cast<float>(5.5 / 100));
}

TEST_F(Parametros, AnosDeCrecimiento) {
    for (auto [campo, esperado] : {std::pair{0, 0}, {5, 6}, {1, 2}, {20, 21}}) {
        SCOPED_TRACE(campo);
        Producto p;
        p.anosCrecimiento = campo;
        cat.ConProducto(p);
        // Reset so that the next Leer builds an engine from the catalogue holding this case's
        // product.
        calc.reset();
        EXPECT_EQ(Leer(Entrada({Linea("1", 10, 10)})).AnosCrecimiento, esperado);
    }
}

// The return-of-premium product takes schedule "16" whatever its record names.
TEST_F(Parametros, ComisionesDelProducto16) {
    Producto p;
    p.id = "16";
    p.comisiones = "1";
    cat.ConProducto(p).ConComisiones("16", {{99, {{1, 40}, {99, 5}}}});
    const auto& est = Leer(Entrada({Linea("16", 10, 10)}));
    EXPECT_EQ(est.TablaComisiones, "16");
    // Schedule "16" pays 40 % in year 1 and 5 % up to year 99, so 0.4 and 0.05 show which schedule
    // was read.
    EXPECT_EQ(est.Comision[1], 0.4f);
    EXPECT_EQ(est.Comision[2], 0.05f);
}

TEST_F(Parametros, NombreDelPlan) {
    Producto a, b;
    a.id = "1";
    a.nombre = "Temporal Uno";
    b.id = "2";
    b.nombre = "Temporal Dos";
    cat.ConProducto(a).ConProducto(b);
    auto e = Entrada({Linea("1", 10, 10), Linea("2", 10, 10)});
    EXPECT_EQ(Leer(e, 1).NombrePlan, "Temporal Uno");
    calc->Estado().LineaActual = 2;
    calc->LeerParametrosProducto();
    EXPECT_EQ(calc->Estado().NombrePlan, "Temporal Uno");  // later lines leave it

    e.dbcPaquete = "Patrimonial Veralta";
    EXPECT_EQ(Leer(e, 2).NombrePlan, "Patrimonial Veralta");

    e = Entrada({Linea("2", 10, 10), Linea("1", 10, 10)});
    EXPECT_EQ(Leer(e, 1).NombrePlan, "Temporal Dos");
}

TEST_F(Parametros, ProductoInexistente) {
    // Product 44 is not in the catalogue; the message must carry both the word and the code.
    const std::string m = Mensaje([&] { Leer(Entrada({Linea("44", 10, 10)})); });
    EXPECT_NE(m.find("producto"), std::string::npos) << m;
    EXPECT_NE(m.find("44"), std::string::npos) << m;
}

TEST_F(Parametros, ValorNoNumericoDelProducto) {
    Producto p;
    p.id = "1";
    cat.ConProducto(p);
    auto base = cat.Construir();
    // A technical rate stored as a word.
    const auto& t = base.tablaProductos;
    auto copia = std::make_shared<cv::datos::Tabla>("Productos", t->Campos());
    auto fila = t->Fila(0);
    // The field's position is looked up by name, so the word replaces exactly the technical rate.
    fila[*t->Posicion("Tasa de Interes Tecnica")] = Valor("cinco");
    copia->AgregarFila(fila);
    base.tablaProductos = copia;
    // Both the table and its record set point to the copy, so neither read sees the original row.
    base.datProductos = cv::datos::RecordSet(copia);
    // A fresh engine on the altered catalogue; Leer reuses it instead of building one from cat.
    calc = std::make_unique<cv::Calculo>(std::make_shared<cv::CatalogoMotor>(base));
    const std::string m = Mensaje([&] { Leer(Entrada({Linea("1", 10, 10)})); });
    EXPECT_NE(m.find("Tasa de Interes Tecnica"), std::string::npos) << m;
    EXPECT_NE(m.find("cinco"), std::string::npos) << m;
}

// ---- payment frequency ----

struct CasoFrecuencia {
    const char* moneda;
    const char* forma;
    int16_t pagos;
    // The expected surcharge as a fraction; 0.3 is the value planted before each read.
    float recargo;
};

TEST_F(Parametros, RecargoPorFormaDePago) {
    // Only the monthly dollar surcharge is stored; the other dollar values expected are the
    // catalogue's defaults.
    cat.ConOpcion("Recargo Mensual Dolares", 7.0);
    const CasoFrecuencia casos[] = {
        {"Dólares", "Mensual", 12, static_cast<float>(7.0 / 100)},
        {"Pesos", "Mensual", 12, static_cast<float>(6.5 / 100)},
        {"Pesos", "Quincenal", 24, 0},
        {"Dólares", "Quincenal", 24, static_cast<float>(4.2 / 100)},
        {"Pesos", "Catorcenal", 26, 0},
        {"Dólares", "Catorcenal", 26, static_cast<float>(4.4 / 100)},
        {"Pesos", "Trimestral", 4, static_cast<float>(5.5 / 100)},
        {"Dólares", "Trimestral", 4, static_cast<float>(3.2 / 100)},
        {"Pesos", "Semestral", 2, static_cast<float>(3.7 / 100)},
        {"Dólares", "Semestral", 2, static_cast<float>(2.1 / 100)},
        {"Pesos", "Anual", 1, 0},
        {"Dólares", "Anual", 1, 0},
        // Unknown frequency or currency: left as they were.
        {"Pesos", "Bimestral", 7, 0.3f},
        {"Dólares", "mensual", 7, 0.3f},
        {"Euros", "Mensual", 7, 0.3f},
        {"", "Anual", 7, 0.3f},
    };
    // Matching is exact: "mensual" in lower case, "Bimestral", "Euros" and an empty currency all
    // leave the planted values.
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.moneda << " " << c.forma);
        auto e = Entrada({Linea("1", 10, 10)});
        e.comMoneda = c.moneda;
        e.comFormaPago = c.forma;
        // One engine serves every case, since the catalogue does not change between them.
        if (!calc) calc = std::make_unique<cv::Calculo>(cat.Motor());
        Preparar(*calc, e);
        auto& est = calc->Estado();
        // Planted values: where the frequency or currency is not recognised, 7 and 0.3 must
        // survive the read.
        est.PagosPorAno = 7;
        est.RecargoFraccionado = 0.3f;
        est.LineaActual = 1;
        calc->LeerParametrosProducto();
        EXPECT_EQ(est.PagosPorAno, c.pagos);
        EXPECT_EQ(est.RecargoFraccionado, c.recargo);
    }
}

// ---- commission schedule ----

struct CasoComision {
    const char* nombre;
    // Each tier is (last year, percent), in the order stored.
    std::vector<std::pair<double, double>> tramos;
    std::vector<std::pair<int, float>> esperado;  // (last year, rate) in runs from year 1
};

TEST_F(Parametros, TramosDeComision) {
    // Percent tiers become yearly fractions: {1,50},{2,20},{10,5} gives 0.5, then 0.2, then 0.05
    // in years 3 to 10 and 0 from 11 on; limits of 99, 100 and 120 all stop at year 99; {2, 99}
    // lies below its predecessor, covers no year, and years 4 and 5 take the next tier's 1 %.
    const CasoComision casos[] = {
        {"tres tramos", {{1, 50}, {2, 20}, {10, 5}}, {{1, 0.5f}, {2, 0.2f}, {10, 0.05f}, {99, 0.0f}}},
        {"límite sobre 99", {{1, 30}, {120, 5}}, {{1, 0.3f}, {99, 0.05f}}},
        {"límite 100", {{1, 30}, {100, 5}}, {{1, 0.3f}, {99, 0.05f}}},
        {"límite 99", {{1, 30}, {99, 5}}, {{1, 0.3f}, {99, 0.05f}}},
        {"tramo que no avanza", {{3, 10}, {2, 99}, {5, 1}}, {{3, 0.1f}, {5, 0.01f}, {99, 0.0f}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        cat.ConComisiones("1", {{99, c.tramos}});
        // A new engine per case, since each case registers a different schedule "1".
        calc = std::make_unique<cv::Calculo>(cat.Motor());
        Preparar(*calc, Entrada({Linea("1", 10, 10)}));
        auto& est = calc->Estado();
        // Years after the last tier pay nothing: an earlier line's rates never stay there.
        est.Comision.fill(0.77f);
        est.LineaActual = 1;
        calc->LeerParametrosProducto();
        // desde walks the runs: each run covers the years after the previous run's last year, up
        // to its own last year.
        int desde = 1;
        for (auto [hasta, tasa] : c.esperado) {
            for (int j = desde; j <= hasta; ++j) EXPECT_EQ(est.Comision[j], tasa) << "año " << j;
            desde = hasta + 1;
        }
    }
}

// The row with the key and the smallest term not below the line's payment term.
TEST_F(Parametros, RenglonDeComisionPorPlazoDePago) {
    // Rows are keyed by payment term, stored out of order as 20, 5, 30 and 10, each with a
    // distinct first-year percent.
    cat.ConComisiones("1", {{20, {{1, 20}}}, {5, {{1, 5}}}, {30, {{1, 30}}}, {10, {{1, 10}}}});
    // Term 7 takes row 10 and 11 takes row 20; terms 1 and 5 both take row 5.
    const std::pair<int, float> casos[] = {{1, 0.05f}, {5, 0.05f}, {7, 0.10f}, {10, 0.10f}, {11, 0.20f}, {25, 0.30f}};
    for (auto [m, tasa] : casos) {
        SCOPED_TRACE(m);
        calc.reset();
        EXPECT_EQ(Leer(Entrada({Linea("1", m, m)})).Comision[1], tasa);
    }
    // An attained-age line: its payment age less the age computed, whatever the window's
    // attained-age box and payment combo show.
    auto l = Linea("1", 65, 65);
    // An attained-age line to age 65: a typed age of 40 gives a term of 25 and row 30; 57 gives 8
    // and row 10.
    l.EdadAlcanzada = 1;
    auto e = Entrada({l});
    e.chkEdad = false;
    e.dbcPago = "20";
    e.txtEdad = "40";
    EXPECT_EQ(Leer(e).Comision[1], 0.30f);
    e.txtEdad = "57";
    EXPECT_EQ(Leer(e).Comision[1], 0.10f);
    // The age computed is the typed one rounded half to even: 40.5 is 40, 25 years to 65.
    cat.ConComisiones("1", {{24, {{1, 24}}}, {25, {{1, 25}}}});
    calc.reset();
    e.txtEdad = "40.5";
    EXPECT_EQ(Leer(e).Comision[1], 0.25f);
    // A line in years takes its own term even where the window's box is ticked.
    auto anos = Entrada({Linea("1", 24, 24)});
    anos.chkEdad = true;
    anos.dbcPago = "65";
    calc.reset();
    // Term 24 finds row 24 directly; the 65 in the payment combo is not used.
    EXPECT_EQ(Leer(anos).Comision[1], 0.24f);
    // Restores the four-row schedule for the failure case below.
    cat.ConComisiones("1", {{20, {{1, 20}}}, {5, {{1, 5}}}, {30, {{1, 30}}}, {10, {{1, 10}}}});
    calc.reset();

    // Term 31 is above the largest key, 30, so no row fits; the message must name the schedule and
    // the term.
    const std::string m = Mensaje([&] { Leer(Entrada({Linea("1", 31, 31)})); });
    EXPECT_NE(m.find("comisiones"), std::string::npos) << m;
    EXPECT_NE(m.find("31"), std::string::npos) << m;
}

// ---- issue expense once per product ----

struct CasoGastos {
    std::vector<std::string> productos;
    std::vector<double> gastos;  // of each line after the rule
};

TEST_F(Parametros, GastosDeExpedicionUnaVezPorProducto) {
    Producto a, b, c;
    a.id = "1";
    a.gastos = 300;
    b.id = "2";
    b.gastos = 250;
    c.id = "01";
    c.gastos = 200;
    // Products "1" and "01" are separate records, each with its own expense of 300 and 200.
    cat.ConProducto(a).ConProducto(b).ConProducto(c);
    const CasoGastos casos[] = {
        {{"1", "01"}, {300, 200}},  // codes compared as texts
        {{"1", "1"}, {300, 0}},
        {{"1", "2"}, {300, 250}},
        {{"1", "2", "1", "2"}, {300, 250, 0, 0}},
        {{"2", "1", "1"}, {250, 300, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.productos));
        std::vector<cv::LineaCotizacion> lineas;
        // Every line has a sum of 50 000; only the product code varies.
        for (const auto& p : c.productos) lineas.push_back(Linea(p, 10, 10, 50000));
        calc = std::make_unique<cv::Calculo>(cat.Motor());
        Preparar(*calc, Entrada(lineas));
        auto& est = calc->Estado();
        for (size_t k = 1; k <= c.productos.size(); ++k) {
            est.LineaActual = static_cast<int16_t>(k);
            // Order matters: the product read sets the expense, then GastosExpedicionUnicos zeroes
            // it where an earlier line already had the same code.
            calc->LeerParametrosProducto();
            calc->GastosExpedicionUnicos();
            EXPECT_EQ(est.GastosExpedicion.ComoDouble(), c.gastos[k - 1]) << "línea " << k;
            // ProductoVisto records each line's code for later lines to compare against.
            EXPECT_EQ(est.ProductoVisto[k], c.productos[k - 1]);
            EXPECT_GT(est.GastosExpedicionLinea[k], Currency());  // the results grid keeps the product's expense
        }
    }
}

// ---- product groups ----

TEST(AgruparProductos, SumaPorProducto) {
    cv::Calculo calc(CatalogoPrueba().Motor());
    auto e = Entrada({Linea("6", 10, 10, 40000), Linea("3", 10, 10, 0, 50), Linea("6", 10, 10, 30000)});
    e.txtSumaAseguradaGlobal = "200,000";
    Preparar(calc, e);
    const auto& est = calc.Estado();
    EXPECT_EQ(est.NumGruposProducto, 2);
    // Groups follow first appearance: product 6 is group 1 and product 3 is group 2.
    EXPECT_EQ(est.ProductoGrupo[1], 6);
    EXPECT_EQ(est.ProductoGrupo[2], 3);
    // Every line counts with its own sum, the first of its product too: the group's sum does
    // not depend on the order of the lines.
    EXPECT_DOUBLE_EQ(est.SumaProducto[1], 70000);
    EXPECT_DOUBLE_EQ(est.SumaProducto[2], 100000);
    EXPECT_EQ(est.GrupoLinea[1], 1);
    EXPECT_EQ(est.GrupoLinea[2], 2);
    EXPECT_EQ(est.GrupoLinea[3], 1);
}

TEST(AgruparProductos, SeRehaceDesdeCero) {
    cv::Calculo calc(CatalogoPrueba().Motor());
    auto e = Entrada({Linea("1", 10, 10, 0, 60), Linea("01", 10, 10, 0, 40), Linea("2", 10, 10, 10000)});
    Preparar(calc, e);
    auto& est = calc.Estado();
    // Product numbers are compared as numbers: "01" joins product 1.
    EXPECT_EQ(est.NumGruposProducto, 2);
    // Shares are the percentages stored: 60 % and 40 % of 100 000 are 60 000 and 40 000.
    EXPECT_DOUBLE_EQ(est.SumaProducto[1], 100000);
    EXPECT_DOUBLE_EQ(est.SumaProducto[2], 10000);
    // A new global sum and a stale 99 in an unused slot, then regrouping: the totals must be
    // recomputed, not added to.
    est.SumaAseguradaGlobal = Currency::DesdeEntero(200000);
    est.SumaProducto[3] = 99;
    calc.AgruparProductos();
    EXPECT_EQ(est.NumGruposProducto, 2);
    // 60 % plus 40 % of the new 200 000.
    EXPECT_DOUBLE_EQ(est.SumaProducto[1], 200000);
    EXPECT_DOUBLE_EQ(est.SumaProducto[2], 10000);
    // The slot past the last group is cleared.
    EXPECT_DOUBLE_EQ(est.SumaProducto[3], 0);
}

// ---- volume discount ----

class DescuentoVolumen : public ::testing::Test {
protected:
    // The discount of one group of sum s, for a line of that product and plan; the window shows
    // another product and plan.
    float Descuento(double s, const std::string& producto = "1", const std::string& plan = "") {
        // Products 2, 3, 6 and 15 are registered with default fields on each call, so any of them
        // can be the line's product.
        for (const char* id : {"2", "3", "6", "15"}) {
            Producto p;
            p.id = id;
            cat.ConProducto(p);
        }
        calc = std::make_unique<cv::Calculo>(cat.Motor());
        auto l = Linea(producto, 10, 10);
        // The plan name sets the line's flags; "Temporal" sets none of the three.
        l.Dotal = plan == "Dotal" || plan == "Dotal con Edad Alcanzada";
        l.EdadAlcanzada = plan == "Dotal con Edad Alcanzada" || plan == "Edad Alcanzada";
        l.Ordinario = plan == "Vitalicio";
        auto e = Entrada({l});
        // The window's product and plan are chosen to differ from the line's, so a result that
        // followed the window would show.
        e.txtProducto = producto == "1" ? "6" : "1";
        e.comPlan = plan == "Dotal" ? "Temporal" : "Dotal";
        Preparar(*calc, e);
        auto& est = calc->Estado();
        est.LineaActual = 1;
        calc->LeerParametrosProducto();
        // Grouping is bypassed: one group of product 6 with sum s, whatever the line's product.
        est.NumGruposProducto = 1;
        est.ProductoGrupo[1] = 6;
        est.SumaProducto[1] = s;
        calc->CalcularDescuentoVolumen();
        return est.DescuentoVolumen[1];
    }
    CatalogoPrueba cat;
    std::unique_ptr<cv::Calculo> calc;
};

TEST_F(DescuentoVolumen, TramoQueLaSumaRebasa) {
    cat.ConVolumen("1", {{100000, 3, 3}, {999999999, 3, 2}});
    // The comparison is strict: exactly 100 000 gives 0 and 100 000.0001 gives 1; 999 999 999 is
    // above the first limit and gives 1.
    const std::pair<double, float> casos[] = {{150000, 1}, {100000, 0}, {100000.0001, 1}, {1, 0}, {0.5, 0}, {999999999, 1}};
    for (auto [s, d] : casos) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Descuento(s), d);
    }
    const auto& est = calc->Estado();
    // The limits read keep 1 in slot 0, ahead of the table's two; slot 3 stays empty.
    EXPECT_EQ(est.LimiteVolumen[0], Currency::DesdeEntero(1));
    EXPECT_EQ(est.LimiteVolumen[1], Currency::DesdeEntero(100000));
    EXPECT_EQ(est.LimiteVolumen[2], Currency::DesdeEntero(999999999));
    EXPECT_EQ(est.LimiteVolumen[3], Currency());
    // VolumenColumnaB[2] holds the second tier's third column, 2.
    EXPECT_EQ(est.VolumenColumnaB[2], 2);
}

TEST_F(DescuentoVolumen, CadaGrupoConSuSuma) {
    cat.ConVolumen("1", {{100000, 3, 3}, {999999999, 3, 2}});
    // Product 1 gets 75 % of 200 000 plus 10 000, which is 160 000 and above 100 000; product 2
    // gets 25 %, 50 000, which is below it.
    auto e = Entrada({Linea("1", 10, 10, 0, 75), Linea("2", 10, 10, 0, 25), Linea("1", 10, 10, 10000)});
    e.txtSumaAseguradaGlobal = "200000";
    cat.ConProducto([] {
        Producto p;
        p.id = "2";
        return p;
    }());
    calc = std::make_unique<cv::Calculo>(cat.Motor());
    Preparar(*calc, e);
    auto& est = calc->Estado();
    est.LineaActual = 1;
    calc->LeerParametrosProducto();
    calc->CalcularDescuentoVolumen();
    EXPECT_EQ(est.DescuentoVolumen[1], 1);  // 160 000
    EXPECT_EQ(est.DescuentoVolumen[2], 0);  // 50 000
}

TEST_F(DescuentoVolumen, ClaveInexistente) {
    Producto p;
    // The product points to volume key "9", which has no rows in the catalogue.
    p.descuentoVolumen = "9";
    cat.ConProducto(p);
    const std::string m = Mensaje([&] { Descuento(1000); });
    EXPECT_NE(m.find("volumen"), std::string::npos) << m;
    EXPECT_NE(m.find("9"), std::string::npos) << m;
}

TEST_F(DescuentoVolumen, DiezTramosSinCierre) {
    std::vector<Tramo> tramos;
    // Ten tiers with limits from 100 000 to 1 000 000 and no other row; the message must name the
    // key "1" in quotes.
    for (int t = 1; t <= 10; ++t) tramos.emplace_back(100000.0 * t, 1, 0);
    cat.ConVolumen("1", tramos);
    const std::string m = Mensaje([&] { Descuento(150000); });
    EXPECT_NE(m.find("volumen"), std::string::npos) << m;
    EXPECT_NE(m.find("\"1\""), std::string::npos) << m;
}

struct CasoFijo {
    const char* producto;
    const char* plan;
    double suma;
    float descuento;
};

// Fixed discounts of the endowment plans, by the line's own product and plan; 0.125 is the tier's.
TEST_F(DescuentoVolumen, DescuentosFijosPorProductoYPlan) {
    // A single tier with a limit that no case reaches, so every case starts from that tier's
    // value.
    cat.ConVolumen("1", {{999999999999.0, 3, 2.875}});
    // Product 1 endowments take 0.5 from 500 000 and 1 from 1 000 000; product 6 takes 0.25 from
    // 50 000 and 0.5 from 100 000; product 3 takes 0.25 at 60 000 and 0.5 at 2 000 000; product 2
    // takes 0.5 from 50 000 and 1 from 100 000. The sums 999 999.5 and 99 999.5 fall back to the
    // tier's value, as do the term plan, the attained-age endowment, whole life and product 15.
    const CasoFijo casos[] = {
        {"1", "Dotal", 499999, 0.125f},  {"1", "Dotal", 500000, 0.5f},    {"1", "Dotal", 999999, 0.5f},
        {"1", "Dotal", 999999.5, 0.125f}, {"1", "Dotal", 1000000, 1},     {"1", "Dotal", 5000000, 1},
        {"6", "Dotal", 49999, 0.125f},   {"6", "Dotal", 50000, 0.25f},    {"6", "Dotal", 99999, 0.25f},
        {"6", "Dotal", 99999.5, 0.125f}, {"6", "Dotal", 100000, 0.5f},    {"3", "Dotal", 60000, 0.25f},
        {"3", "Dotal", 2000000, 0.5f},   {"2", "Dotal", 50000, 0.5f},     {"2", "Dotal", 99999, 0.5f},
        {"2", "Dotal", 100000, 1},       {"1", "Temporal", 1000000, 0.125f}, {"15", "Dotal", 1000000, 0.125f},
        {"1", "Dotal con Edad Alcanzada", 1000000, 0.125f}, {"6", "Vitalicio", 100000, 0.125f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.producto << " " << c.plan << " " << c.suma);
        EXPECT_EQ(Descuento(c.suma, c.producto, c.plan), c.descuento);
    }
}

}  // namespace
}  // namespace prueba
