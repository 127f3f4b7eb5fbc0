// The printed proposal as drawing operations: the stationery chosen, the coverage list with its
// riders and its ten-row limit, the years and columns of the value table, the agent, the date,
// the rider ranges, the fund rate, the premiums by frequency, page 2 and page 3.
#include <gtest/gtest.h>

#include "apoyo_documentos.h"
#include "output/propuesta.h"

#include <array>

namespace prueba_documentos {
namespace {

// Builds the proposal from a fresh quote with the fake metric, so positions can be checked as
// exact twips.
class Propuesta : public testing::Test {
protected:
    Cotizacion c;
    std::vector<Documento> Construir() { return ConstruirPropuesta(Datos(), c.medidor); }
    // The fixed date is what produces the printed text ".15 junio 2025".
    DatosPropuesta Datos() { return {c.e, c.w, c.proceso, c.estudio, c.montos, Fecha{2025, 6, 15}}; }
    // The value table's column at `x` (other texts of the page may share that X).
    std::vector<Texto> Columna(const Documento& d, double x) {
        std::vector<Texto> r;
        for (const Texto& t : En(d, 1, x))
            if (t.y >= 6984 && t.y < 12484.8) r.push_back(t);
        return r;
    }
    // The coverage list: the texts at its first column.
    std::vector<std::string> Coberturas(const Documento& d) {
        std::vector<std::string> r;
        // The "continúa" note shares this X, so it counts as one of the coverage texts.
        for (const Texto& t : En(d, 1, 892.8)) r.push_back(t.texto);
        return r;
    }
};

struct CasoPapeleria {
    int aportaciones;
    bool garantizados;
    const char* producto;
    const char* papeleria;
    double xFecha, yFecha, xRangos, yRangos;
};

// The case's name in the test list, the same at every build.
void PrintTo(const CasoPapeleria& c, std::ostream* os) {
    *os << "producto" << c.producto << "_aportaciones" << c.aportaciones << (c.garantizados ? "_garantizados" : "") << "_"
        << c.papeleria;
}

// Every case runs in its own Propuesta fixture, so each one starts from the default quote.
class Papeleria : public Propuesta, public testing::WithParamInterface<CasoPapeleria> {};

TEST_P(Papeleria, SeEligePorAportacionesYValoresGarantizados) {
    const CasoPapeleria& p = GetParam();
    // Two things pick the stationery: the number of contributions and the guaranteed-values box.
    // Product 16 gets the guaranteed-values form even when the box is unticked.
    c.e.NumAportaciones = static_cast<int16_t>(p.aportaciones);
    c.estudio.ChckImprimeProrrogado.marcada = p.garantizados;
    c.w.txtProducto.texto = p.producto;
    const auto d = Construir();
    const auto imagenes = d[0].Imagenes(1);
    ASSERT_EQ(imagenes.size(), 1u);
    // The stationery image covers the whole page from the origin.
    EXPECT_EQ(imagenes[0], (Imagen{p.papeleria, 0, 0, kAnchoPapeleria, kAltoPapeleria}));
    // The date and the rider ranges stand where that stationery leaves room for them.
    const auto fecha = Buscar(d[0], 1, ".15 junio 2025");
    ASSERT_TRUE(fecha);
    EXPECT_EQ(fecha->x, p.xFecha);
    EXPECT_EQ(fecha->y, p.yFecha);
    // The default quote has no riders, so its ranges text is just "...".
    const auto rangos = Buscar(d[0], 1, "...");
    ASSERT_TRUE(rangos);
    EXPECT_EQ(rangos->x, p.xRangos);
    EXPECT_EQ(rangos->y, p.yRangos);
}

// With no contributions the forms ending in "2" are used. With contributions, the unsuffixed ones
// are used. Guaranteed values choose the "amplio" form in both cases.
INSTANTIATE_TEST_SUITE_P(Casos, Papeleria,
                         testing::Values(CasoPapeleria{0, false, "15", "piccaratula2", 7041.6, 13464, 4968, 14126.4},
                                         CasoPapeleria{0, true, "15", "picamplio2", 6595.2, 13651.2, 4291.2, 14227.2},
                                         CasoPapeleria{3, false, "15", "piccaratula", 7416, 13564.8, 4723.2, 14270.4},
                                         CasoPapeleria{1, true, "15", "picamplio", 6321.6, 13996.8, 5832, 14328},
                                         // The return-of-premium plan always prints guaranteed values.
                                         CasoPapeleria{0, false, "16", "picamplio2", 6595.2, 13651.2, 4291.2, 14227.2},
                                         CasoPapeleria{2, false, "16", "picamplio", 6321.6, 13996.8, 5832, 14328}));

TEST_F(Propuesta, DosCoberturasConTresBeneficiosCadaUnaDanOchoRenglones) {
    // Each line gets three riders, so two lines give 2 + 6 = 8 rows.
    c.Linea(1, 1000000, 3);
    c.Linea(2, 500000, 3);
    const auto d = Construir();
    EXPECT_EQ(Coberturas(d[0]), (std::vector<std::string>{" Dotal", "   Ben1.1", "   Ben1.2", "   Ben1.3", " Dotal", "   Ben2.1",
                                                          "   Ben2.2", "   Ben2.3"}));
    // One text line each, from Y 3859.2, 7.5 points high.
    const auto filas = En(d[0], 1, 892.8);
    // Each row sits 150 twips below the one before it, since 7.5 points × 20 twips per point is
    // the fake metric's line height.
    for (size_t i = 0; i < filas.size(); ++i) EXPECT_DOUBLE_EQ(filas[i].y, 3859.2 + 150.0 * static_cast<double>(i));
    // A rider's premium comes from its slot, its sum from the rider found.
    const auto primas = En(d[0], 1, 5472);
    // Only the six rider rows have a premium at 5472; the lines' own premiums stand at 5500.8.
    ASSERT_EQ(primas.size(), 6u);
    // These are slot 1's and slot 3's premiums: 100 × 1 and 100 × 3.
    EXPECT_EQ(primas[0].texto, "100");
    EXPECT_EQ(primas[2].texto, "300");
    EXPECT_EQ(En(d[0], 1, 2606.4)[5].texto, "500,000");
}

// Every priced coverage appears: four lines of three riders are 16 rows; page 1 holds nine and
// says where the rest goes, and the other seven follow on a page of their own, in order.
TEST_F(Propuesta, LasCoberturasQueNoCabenSiguenEnOtraPagina) {
    // Four lines of three riders each give 4 + 12 = 16 rows.
    for (size_t l = 1; l <= 4; ++l) c.Linea(l, 100000, 3);
    const auto d = Construir();
    ASSERT_EQ(d[0].Paginas(), 2);
    const auto pagina1 = Coberturas(d[0]);
    // Nine coverage rows plus the continuation note make ten texts at the coverage X.
    ASSERT_EQ(pagina1.size(), 10u);
    EXPECT_EQ(pagina1[8], " Dotal");  // line 3
    // The note counts the rows carried over: 16 − 9 = 7.
    EXPECT_EQ(pagina1[9], "(continúa en la hoja de coberturas: 7 renglones más)");
    EXPECT_EQ(d[0].Imagenes(2)[0].nombre, "picCoberturas");
    std::vector<std::string> pagina2;
    for (const Texto& t : En(d[0], 2, 892.8)) pagina2.push_back(t.texto);
    EXPECT_EQ(pagina2, (std::vector<std::string>{"   Ben3.1", "   Ben3.2", "   Ben3.3", " Dotal", "   Ben4.1", "   Ben4.2",
                                                 "   Ben4.3"}));
    // Their premiums too, at the rider's column and the line's.
    EXPECT_EQ(En(d[0], 2, 5472).size(), 6u);
    EXPECT_EQ(En(d[0], 2, 5500.8).size(), 1u);
    // Ten rows exactly still fit on page 1.
    Cotizacion otra;
    // Two lines of four riders each make exactly ten rows, which fits page 1 with no note and no
    // second page.
    otra.Linea(1, 100000, 4);
    otra.Linea(2, 100000, 4);
    const auto d2 = ConstruirPropuesta({otra.e, otra.w, otra.proceso, otra.estudio, otra.montos, Fecha{2025, 6, 15}}, otra.medidor);
    EXPECT_EQ(d2[0].Paginas(), 1);
    EXPECT_EQ(Coberturas(d2[0]).size(), 10u);
}

TEST_F(Propuesta, UnaLineaSinSumaTerminaLaLista) {
    c.Linea(2, 0);
    c.Linea(3, 100000, 2);
    EXPECT_EQ(Coberturas(Construir()[0]), (std::vector<std::string>{" Dotal"}));
}

TEST_F(Propuesta, UnBeneficioSinPrimaSeSaltaYLosDatosSiguenPorBeneficioEncontrado) {
    c.Linea(1, 1000000, 2);
    // Slot 1 loses its premium and slot 3 gains one. Rows follow the slots that have a premium, so
    // the premiums printed are slot 2's 200 and then slot 3's 700.
    c.e.PrimaBeneficioMostrada[1][1] = 0;
    c.e.PrimaBeneficioMostrada[3][1] = 700;
    const auto d = Construir();
    EXPECT_EQ(Coberturas(d[0]), (std::vector<std::string>{" Dotal", "   Ben1.1", "   Ben1.2"}));
    EXPECT_EQ(En(d[0], 1, 5472)[0].texto, "200");
    EXPECT_EQ(En(d[0], 1, 5472)[1].texto, "700");
}

TEST_F(Propuesta, NombreDeBeneficioLargoSeCortaA15Caracteres) {
    // A 17-character name is cut to its first 15 characters.
    EXPECT_EQ(NombreBeneficioImpreso("Muerte Accidental"), "Muerte Accident");
    EXPECT_EQ(NombreBeneficioImpreso("Doble Indemnizó"), "Doble Indemnizó");  // 15 characters, 16 bytes
    // The cut counts characters, not bytes, so "ó" counts once.
    EXPECT_EQ(NombreBeneficioImpreso("Exención de Pago"), "Exención de Pag");
    // Names shorter than the limit are kept as they are.
    EXPECT_EQ(NombreBeneficioImpreso("B.I.T"), "B.I.T");
}

TEST_F(Propuesta, AlineadoADerechaConElAnchoMedido) {
    const auto d = Construir();
    // "20" in Times New Roman 7.5 bold: 2 × 7.5 × 12 twips.
    const auto plazo = En(d[0], 1, 3096);
    ASSERT_EQ(plazo.size(), 1u);
    EXPECT_EQ(plazo[0].texto, "20");
    EXPECT_EQ(plazo[0].anclaje, Anclaje::Derecha);
    EXPECT_DOUBLE_EQ(plazo[0].x, 3096 - 180);
    // The increment 0.05 prints as "5", and the first-year premium 45678.4 prints as whole units.
    EXPECT_EQ(En(d[0], 1, 4320)[0].texto, "5");
    EXPECT_EQ(En(d[0], 1, 5500.8)[0].texto, "45,678");
    // The value table measures the whole amount and prints its cents past the point.
    const auto prima = Columna(d[0], 4968);
    // There is one row per year, and the constructor illustrates 20 years.
    ASSERT_EQ(prima.size(), 20u);
    EXPECT_EQ(prima[0].texto, "52,753.68");
    // 6 × 7 × 12 = 504 twips, so the left edge is at 4464; the cents do not move it.
    EXPECT_DOUBLE_EQ(prima[0].x, 4968 - 6 * 7 * 12);  // "52,754", Arial 7 bold
    EXPECT_EQ(prima[0].fuente, (Fuente{"Arial", 7, true}));
}

TEST_F(Propuesta, TituloCentradoYDatosDelProspecto) {
    const auto d = Construir();
    const auto titulo = Buscar(d[0], 1, "Dotal Veralta");
    ASSERT_TRUE(titulo);
    // (11520 − 13 × 14 × 12) / 2 = 4668, Times New Roman 14 bold at Y 1699.
    EXPECT_EQ(titulo->x, 4668);
    EXPECT_EQ(titulo->y, 1699);
    EXPECT_EQ(titulo->fuente, (Fuente{"Times New Roman", 14, true}));
    // The name carries two leading spaces and is printed at 12 points.
    const auto nombre = Buscar(d[0], 1, "  ANA LOPEZ");
    ASSERT_TRUE(nombre);
    EXPECT_EQ(nombre->x, 1296);
    EXPECT_EQ(nombre->fuente.tamano, 12);
    // The age, the calculation age, the sex, the smoker answer and the currency all share the row
    // at Y 2520; the currency carries two leading spaces.
    for (auto [texto, x] : {std::pair{"35", 1742.0}, {"32", 3614.0}, {"Femenino", 5011.2}, {"No", 7560.0}, {"  Pesos", 9000.0}}) {
        const auto t = Buscar(d[0], 1, texto);
        ASSERT_TRUE(t) << texto;
        EXPECT_EQ(t->x, x);
        EXPECT_EQ(t->y, 2520);
    }
}

TEST_F(Propuesta, SexoYFumadorComparadosSinMayusculas) {
    // The window's case differs from the printed texts, which still come out as "Femenino" and
    // "No".
    c.w.comSexo.texto = "FEMENINO";
    c.w.comFuma.texto = "no";
    auto d = Construir();
    EXPECT_TRUE(Buscar(d[0], 1, "Femenino"));
    EXPECT_TRUE(Buscar(d[0], 1, "No"));
    c.w.comSexo.texto = "Masculino";
    // "Sí" prints as "Si", without the accent.
    c.w.comFuma.texto = "Sí";
    d = Construir();
    EXPECT_TRUE(Buscar(d[0], 1, "Masculino"));
    EXPECT_TRUE(Buscar(d[0], 1, "Si"));
}

// Up to 28 years, every year prints. Beyond 28, years 1–20 print, then every fifth year, then the
// last year if it is not a multiple of five. Zero years print nothing.
TEST(AnosImpresos, MasDe28AnosSaltanDeCincoEnCinco) {
    std::vector<int> esperados;
    for (int k = 1; k <= 20; ++k) esperados.push_back(k);
    std::vector<int> con40 = esperados;
    con40.insert(con40.end(), {25, 30, 35, 40});
    EXPECT_EQ(AnosImpresos(40), con40);
    std::vector<int> con41 = esperados;
    con41.insert(con41.end(), {25, 30, 35, 40, 41});
    EXPECT_EQ(AnosImpresos(41), con41);
    std::vector<int> todos;
    for (int k = 1; k <= 28; ++k) todos.push_back(k);
    EXPECT_EQ(AnosImpresos(28), todos);
    EXPECT_TRUE(AnosImpresos(0).empty());
}

// Each case gives the years illustrated, the box, the right edges of the columns and the expected
// number of rows.
struct CasoTabla {
    int anos;
    bool garantizados;
    std::vector<double> columnas;  // right edges, year to total protection
    size_t renglones;
};

void PrintTo(const CasoTabla& c, std::ostream* os) { *os << c.anos << "_anos" << (c.garantizados ? "_garantizados" : ""); }

class TablaValores : public Propuesta, public testing::WithParamInterface<CasoTabla> {};

TEST_P(TablaValores, ColumnasSegunAnosYValoresGarantizados) {
    const CasoTabla& p = GetParam();
    c.Anos(p.anos);
    c.estudio.ChckImprimeProrrogado.marcada = p.garantizados;
    const auto d = Construir();
    // Every column is checked for its row count, for its first row at 6984, and for a 140-twip
    // step (7 points × 20).
    for (double x : p.columnas) {
        const auto col = Columna(d[0], x);
        ASSERT_EQ(col.size(), p.renglones) << "columna en " << x;
        EXPECT_DOUBLE_EQ(col[0].y, 6984);
        EXPECT_DOUBLE_EQ(col[1].y, 6984 + 140);
    }
    // The first column ends with the last year printed. The second column shows the age, 35 + year
    // − 1, so with 40 years it ends at 74.
    EXPECT_EQ(Columna(d[0], p.columnas[0]).back().texto, std::to_string(p.anos));
    EXPECT_EQ(Columna(d[0], p.columnas[1]).back().texto, std::to_string(35 + p.anos - 1));
    // With no fund set, the last column's first row is the plain 1,000,000 protection with two
    // decimals.
    EXPECT_EQ(Columna(d[0], p.columnas.back())[0].texto, "1,000,000.00");
}

// With guaranteed values there are eight columns, and without them six. 40 years print 24 rows
// (1–20, then 25, 30, 35 and 40), while 28 years print 28, and some columns shift between the two
// layouts.
INSTANTIATE_TEST_SUITE_P(
    Casos, TablaValores,
    testing::Values(CasoTabla{40, true, {1152, 2390.4, 3744, 5040, 6292.8, 7488, 9000, 10512}, 24},
                    CasoTabla{28, true, {1152, 2448, 3744, 5040, 6580.8, 7646.4, 9360, 10512}, 28},
                    CasoTabla{40, false, {1411.2, 3182.4, 4968, 6840, 8424, 10224}, 24},
                    CasoTabla{28, false, {1411.2, 3182.4, 4968, 6552, 8352, 10224}, 28}));

TEST_F(Propuesta, SinValoresGarantizadosNoHayProrrogadosNiSaldados) {
    // The default quote is product 15 with the box unticked, so neither layout's extended or
    // paid-up columns appear.
    const auto d = Construir();
    for (double x : {7488.0, 7646.4, 9000.0, 9360.0}) EXPECT_TRUE(Columna(d[0], x).empty()) << x;
}

TEST_F(Propuesta, DevolucionDePrimasAPagoCincoImprimeCeroEnLosPrimerosAnos) {
    c.w.txtProducto.texto = "16";
    c.w.dbcPago.texto = "5";
    c.Anos(5);
    const auto d = Construir();
    const auto rescate = Columna(d[0], 6580.8);
    ASSERT_EQ(rescate.size(), 5u);
    // Years 1–4 print 0.00 surrender value, and year 5 keeps the engine's 1000 × 5.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rescate[static_cast<size_t>(k)].texto, "0.00");
    EXPECT_EQ(rescate[4].texto, "5,000.00");
    // The extended-years column prints 0.00 in every row as well.
    for (const Texto& t : Columna(d[0], 7646.4)) EXPECT_EQ(t.texto, "0.00");
    // The engine's tables are left as they are.
    EXPECT_EQ(c.e.ValorRescate[1], Currency::DesdeDouble(1000));
}

TEST_F(Propuesta, RetiroEnDolaresImprimeCeroAnosProrrogados) {
    c.w.txtProducto.texto = "26";
    c.w.comMoneda.texto = "Dólares";
    c.estudio.ChckImprimeProrrogado.marcada = true;
    // Product 26 in dollars prints 0.00 extended years, while in pesos the engine's 7 prints as
    // 7.00.
    for (const Texto& t : Columna(Construir()[0], 7646.4)) EXPECT_EQ(t.texto, "0.00");
    c.w.comMoneda.texto = "Pesos";
    for (const Texto& t : Columna(Construir()[0], 7646.4)) EXPECT_EQ(t.texto, "7.00");
    c.Anos(40);
    for (const Texto& t : Columna(Construir()[0], 7488)) EXPECT_EQ(t.texto, "0.00");
}

TEST_F(Propuesta, LaProteccionTotalSumaElFondo) {
    c.e.FondoAcumulado[1] = Currency::DesdeDouble(250.5);
    // The fund of year 1 is added to the protection: 1,000,000 + 250.50.
    EXPECT_EQ(Columna(Construir()[0], 10224)[0].texto, "1,000,250.50");
}

TEST_F(Propuesta, AgenteOLaAseguradoraSinNumeroDeAgente) {
    // An agent number of "0" or an empty one prints the insurer's name in place of the agent's.
    for (auto [numero, agente] : {std::pair{"1207", "CARLOS PEREZ"}, {"0", "VERALTA,S.A.B."}, {"", "VERALTA,S.A.B."}}) {
        c.w.txtNumAge.texto = numero;
        const auto t = Buscar(Construir()[0], 1, agente);
        ASSERT_TRUE(t) << numero;
        EXPECT_EQ(t->x, 2880);
        EXPECT_EQ(t->y, 12484.8);
        EXPECT_EQ(t->fuente, (Fuente{"Arial", 10, true}));
    }
}

TEST_F(Propuesta, FechaConPuntoYMesEnEspanol) {
    const auto t = Buscar(Construir()[0], 1, ".15 junio 2025");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->fuente.negrita);
}

// The ranges of the riders the quote's lines pay for, whichever boxes the window shows ticked.
TEST_F(Propuesta, RangosDeEdadDeLosBeneficiosDeLaCotizacion) {
    // There are eight flags in box order: index 0 is BIT, 3 is DI and 5 is EG.
    std::array<bool, 8> b{};
    EXPECT_EQ(RangosEdadBeneficios(b), "...");
    b[0] = true;  // BIT
    // The text has three places, for invalidity, accident and illness. Each place is either a dot
    // or a comma followed by its range.
    EXPECT_EQ(RangosEdadBeneficios(b), ",18 A 55 AÑOS (INVALIDEZ)..");
    b[3] = b[5] = true;  // DI, EG
    EXPECT_EQ(RangosEdadBeneficios(b), ",18 A 55 AÑOS (INVALIDEZ),18 A 65 AÑOS (ACCIDENTE),18 A 65 AÑOS (ENFERMEDAD)");
    c.w.chkbit.marcada = true;  // the last line entered: not what the quote holds
    c.e.PrimaBeneficioMostrada[3][1] = 100;  // MA on line 1
    c.e.PrimaBeneficioMostrada[6][2] = 100;  // EG on line 2
    // The flags come from the slots with a premium on any line, so the window's ticked BIT box is
    // ignored; MA gives the accident range and EG the illness one.
    EXPECT_EQ(RangosEdadBeneficios(BeneficiosCotizados(c.e)), ".,18 A 65 AÑOS (ACCIDENTE),18 A 65 AÑOS (ENFERMEDAD)");
    const auto t = Buscar(Construir()[0], 1, ".,18 A 65 AÑOS (ACCIDENTE),18 A 65 AÑOS (ENFERMEDAD)");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fuente, (Fuente{"Arial", 7, false}));
}

TEST_F(Propuesta, TasaDelFondoSoloConAportaciones) {
    // The default quote has no contributions, so no fund rate is printed.
    EXPECT_FALSE(Buscar(Construir()[0], 1, "5.5%"));
    c.e.NumAportaciones = 1;
    auto t = Buscar(Construir()[0], 1, "5.5%");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->x, 8668.8);
    EXPECT_EQ(t->y, 13089.6);
    c.e.Moneda = "Dólares";
    c.estudio.ChckImprimeProrrogado.marcada = true;
    // In dollars with the box ticked, the rate reads 4% and stands at another position.
    t = Buscar(Construir()[0], 1, "4%");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->x, 7891.2);
    EXPECT_EQ(t->y, 12888);
}

TEST_F(Propuesta, RenglonDeAportacionPorCobertura) {
    c.e.NumAportaciones = 1;
    c.proceso.AportNumPagos = 10;
    c.e.FondoAcumulado[1] = Currency::DesdeDouble(1234.5);
    c.e.AportacionMostrada[1] = 20000;
    c.Linea(1, 1000000, 1);
    const auto d = Construir();
    const auto t = En(d[0], 1, 604.8);
    ASSERT_EQ(t.size(), 1u);
    // The row is fixed-width text: the fund, the number of payments twice, 41 spaces, then the
    // contribution.
    EXPECT_EQ(t[0].texto, "Aportacion Ad    1,234.50         10         10" + std::string(41, ' ') + "20,000.00");
    EXPECT_DOUBLE_EQ(t[0].y, 3859.2 + 2 * 150);
}

TEST_F(Propuesta, PrimasPorFormaDePagoDesdeElPuntoDado) {
    const auto d = Construir();
    // Annual amounts stand at X 9892.8 and monthly ones at 7084.8. Gross amounts go on Y 4118.4
    // and net ones on 4636.8. Each is left-anchored at that point.
    for (auto [texto, x, y] : {std::tuple{"12,345.50", 9892.8, 4118.4},
                               {"12,000.10", 9892.8, 4636.8},
                               {"1,100.25", 7084.8, 4118.4},
                               {"1,000.20", 7084.8, 4636.8}}) {
        const auto t = Buscar(d[0], 1, texto);
        ASSERT_TRUE(t) << texto;
        EXPECT_EQ(t->anclaje, Anclaje::Izquierda);
        EXPECT_EQ(t->x, x);
        EXPECT_EQ(t->y, y);
        EXPECT_EQ(t->fuente, (Fuente{"Arial", 7, true}));
    }
    // The column at 8035.2, whose amounts the fixture never sets, prints 0.00.
    EXPECT_EQ(En(d[0], 1, 8035.2).size(), 2u);
    EXPECT_EQ(En(d[0], 1, 8035.2)[0].texto, "0.00");
}

TEST_F(Propuesta, PaginaDosSoloSiSePideYHayBeneficios) {
    EXPECT_EQ(Construir()[0].Paginas(), 1);
    c.estudio.chkImpresionDescripcion.marcada = true;
    // A box ticked in the window, with no rider in the quote, does not add page 2.
    c.w.chkma.marcada = true;  // a box ticked in the window, no rider in the quote
    EXPECT_EQ(Construir()[0].Paginas(), 1) << "no rider in the quote";
    c.estudio.chkImpresionDescripcion.marcada = false;
    // A rider in the quote without the description box ticked does not add page 2 either.
    c.e.PrimaBeneficioMostrada[3][1] = 100;
    EXPECT_EQ(Construir()[0].Paginas(), 1) << "not asked for";
    c.estudio.chkImpresionDescripcion.marcada = true;
    const auto d = Construir();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].Paginas(), 2);
    EXPECT_EQ(d[0].Imagenes(2)[0].nombre, "picBlanco");
    // The operation list ends with FinDocumento.
    EXPECT_TRUE(std::holds_alternative<FinDocumento>(d[0].operaciones.back()));
}

// Every rider of every line is described once, in the order of the boxes: a two-line quote
// with BIT and DI on one line, BITF, CAF and DI on the other, while the window's boxes show
// only the last line's (described were only those).
TEST_F(Propuesta, DescripcionesEnSuOrdenYEstilo) {
    c.estudio.chkImpresionDescripcion.marcada = true;
    c.w.Chkcat.marcada = true;
    c.e.PrimaBeneficioMostrada[1][1] = c.e.PrimaBeneficioMostrada[4][1] = 100;
    c.e.PrimaBeneficioMostrada[7][2] = c.e.PrimaBeneficioMostrada[8][2] = c.e.PrimaBeneficioMostrada[4][2] = 50;
    const auto textos = Construir()[0].Textos(2);
    std::vector<std::string> encabezados;
    for (const Texto& t : textos)
        if (t.fuente.tamano > 10) encabezados.push_back(t.texto.substr(t.texto.find_first_not_of(' ')));
    EXPECT_EQ(encabezados, (std::vector<std::string>{
                               "EXENCION DEL PAGO DE PRIMAS POR INVALIDEZ (B.I.T.)",
                               "BENEFICIO DE DOBLE INDEMNIZACION POR ACCIDENTE Y/O PERDIDAS ORGANICAS (D.I.)",
                               "EXENCION DE PAGO DE PRIMAS POR INVALIDEZ TOTAL O MUERTE DEL CONTRATANTE",
                               "(B.I.T.F)",
                               "CLAUSULA ADICIONAL  DE FALLECIMIENTO DEL CONTRATANTE (C.A.F)",
                           }));
    ASSERT_FALSE(textos.empty());
    EXPECT_EQ(textos[0].y, 2376);
    EXPECT_EQ(textos[0].fuente, (Fuente{"Times New Roman", 12, true}));
    double y = 2376;
    for (const Texto& t : textos) {
        EXPECT_EQ(t.x, 0) << t.texto;
        // Y never decreases down the page.
        EXPECT_GE(t.y, y) << t.texto;
        y = t.y;
        const std::string sin = t.texto.substr(t.texto.find_first_not_of(' '));
        const size_t blancos = t.texto.size() - sin.size();
        if (t.fuente.tamano > 10) {
            // Headings are centred with 9 to 60 leading spaces. DI's heading is 11 points and the
            // others are 12.
            EXPECT_TRUE(blancos >= 9 && blancos <= 60) << t.texto;
            EXPECT_TRUE(t.fuente.negrita);
            EXPECT_EQ(t.fuente.tamano, sin.rfind("BENEFICIO DE DOBLE", 0) == 0 ? 11 : 12);
        } else if (sin[0] == '*') {
            // Lines starting with '*' are indented by 26 to 30 spaces.
            EXPECT_TRUE(blancos >= 26 && blancos <= 30) << t.texto;
        }
    }
    // The body of BITF stays bold, the others do not.
    const auto bitf = Buscar(Construir()[0], 2, std::string(16, ' ') + "Si durante el periodo de cobertura de la presente clausula ocurre cualquiera de los siguientes eventos para el contratante:");
    ASSERT_TRUE(bitf);
    EXPECT_TRUE(bitf->fuente.negrita);
    const auto bit = Buscar(Construir()[0], 2, std::string(16, ' ') + "estado de invalidez del asegurado.");
    ASSERT_TRUE(bit);
    EXPECT_FALSE(bit->fuente.negrita);
    EXPECT_EQ(bit->fuente.tamano, 10);
}

TEST_F(Propuesta, ElRetiroImprimeSuPaginaTresComoSegundoDocumento) {
    // Product 15 yields only the proposal document.
    EXPECT_EQ(Construir().size(), 1u);
    c.w.txtProducto.texto = "26";
    // Product 26 adds a second document showing the second-tariff premium.
    c.e.PrimaSegundaTarifa = 1234.5;
    const auto d = Construir();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].Paginas(), 1);
    EXPECT_EQ(d[1].Imagenes(1)[0].nombre, "RETIRO_02");
    const auto t = Buscar(d[1], 1, "$ 1,234.50 U.S");
    ASSERT_TRUE(t);
    // (18316.8 − 14 × 10 × 12) / 2 = 8318.4, a whole twip.
    EXPECT_EQ(t->x, 8318);
    EXPECT_EQ(t->y, 10526);
    EXPECT_EQ(t->fuente, (Fuente{"Times New Roman", 10, true}));
}

}  // namespace
}  // namespace prueba_documentos
