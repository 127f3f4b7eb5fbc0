// The catalogue check on the sample database and on copies with one fault each, in the program
// and through its command line; and a database with impossible values refused wherever it is
// opened (the window's "&Base de Datos", --base-datos, the builder) with the place named.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "apoyo_catalogo.h"
#include "apoyo_cli.h"
#include "app/cotizador.h"
#include "app/proceso.h"
#include "core/formato.h"

namespace fs = std::filesystem;
using cv::datos::Problema;
using namespace prueba_catalogo;

namespace {

// Linear search of the walk for the line with exactly this product, payment term and increment;
// the empty default matches only lines without an increment. The pointer points into `r.lineas`,
// so it is valid only while `r` lives; nullptr when no line matches.
const cv::cli::LineaRecorrida* Linea(const cv::cli::Recorrido& r, const std::string& producto, const std::string& pago,
                                     const std::string& incremento = "") {
    for (const auto& l : r.lineas)
        if (l.base.producto == producto && l.base.pago == pago && l.base.incremento == incremento) return &l;
    return nullptr;
}

// Inclusive range: De(15, 70) gives the 56 ages 15 to 70, and a > b gives an empty vector.
std::vector<int> De(int a, int b) {
    std::vector<int> r;
    for (int k = a; k <= b; ++k) r.push_back(k);
    return r;
}

}  // namespace

// The unchanged sample must validate without a single problem, and the walk behind the check must
// reach the products, terms and ages the window offers.
TEST(Validador, LaMuestraNoTieneProblemas) {
    const auto r = Validar(CV_BASE_MUESTRA);
    // One failure per problem, with its text, so a broken sample lists every problem instead of
    // stopping at the first.
    for (const Problema& p : r.problemas) ADD_FAILURE() << cv::datos::TextoProblema(p);

    // The walk follows the window's own rules: every product, every term, the ages it takes.
    EXPECT_EQ(r.productos, 14u);
    const cv::cli::Recorrido& w = r.recorrido;
    // The lower bound shows the walk covered the whole catalogue and did not stop early.
    EXPECT_GT(w.calculadas, 20000);
    // Each attempted quote ends in exactly one outcome (calculated, refused or error), so the
    // three counts add up to the total.
    EXPECT_EQ(w.cotizaciones, w.calculadas + w.rechazadas + w.errores);
    struct Caso {
        const char *producto, *pago, *incremento;
        std::vector<int> edades;
    };
    // The ages are compared as whole ordered vectors, so a missing, extra or out-of-order age
    // fails the case.
    const Caso casos[] = {
        {"1", "20", "", De(0, 70)},
        {"1", "20", "30", De(0, 70)},
        {"1", "60", "", De(0, 55)},   // attained age 60: at most 55
        {"1", "65", "", De(0, 60)},   // attained age 65: at most 60
        {"11", "20", "", De(15, 70)}, // whole life from 15
        {"15", "25", "", De(0, 70)},
        {"26", "65", "", De(0, 60)},
    };
    for (const Caso& c : casos) {
        // Names the case in any failure reported inside this iteration.
        SCOPED_TRACE(std::string(c.producto) + " " + c.pago + " " + c.incremento);
        const cv::cli::LineaRecorrida* l = Linea(w, c.producto, c.pago, c.incremento);
        // ASSERT ends the test here, because the next line dereferences `l`.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->edades, c.edades);
    }
    // Riders at the ages the window takes them: BIT 18 to 55, the accident riders 15 to 65.
    const cv::cli::LineaRecorrida* l = Linea(w, "1", "20");
    ASSERT_NE(l, nullptr);
    std::map<std::string, std::vector<int>> beneficios;
    // Indexing the map with a rider name the line lacks yields an empty vector, so an absent rider
    // fails its EXPECT_EQ instead of crashing.
    for (const auto& b : l->beneficios) beneficios[b.beneficio] = b.edades;
    EXPECT_EQ(beneficios["BIT"], De(18, 55));
    EXPECT_EQ(beneficios["BPAI"], De(18, 55));
    EXPECT_EQ(beneficios["MA"], De(15, 65));
    EXPECT_EQ(beneficios["EG"], De(15, 65));
    // The educational product: the child's terms to attained ages 15, 18 and 22.
    int educacionales = 0;
    // The comparison adds 1 per walked line of product 6. More than 40 such lines means its terms
    // were walked for each of the attained ages.
    for (const auto& x : w.lineas) educacionales += x.base.producto == "6";
    EXPECT_GT(educacionales, 40);
}

// One fault in a copy of the sample: the problems the check must report (the first names the
// damaged table).
struct Falla {
    // Used as the gtest parameter name, so it must be a unique identifier.
    const char* prueba;  // the name of its test
    // Printed by PrintTo in test output.
    const char* nombre;
    // The one statement applied to the copy of the sample.
    const char* sql;
    // Prefixes of problem texts that must all appear. The first one begins with the damaged
    // table's name, and the test bounds the other problems by it.
    std::vector<std::string> esperados;
};
// Makes gtest show a parameter by its description rather than by its bytes.
void PrintTo(const Falla& f, std::ostream* os) { *os << f.nombre; }

// Net premium per 1000 of the one-year term of product 1 at q = -5 per 1000, as its method
// prices a year: i / delta · q · v, at 5.5 %.
const double kPrimaNegativa = 0.055 / std::log(1.055) * -5 / 1.055;

// The negative-rate entry builds the engine's message from kPrimaNegativa formatted as "#,##0.00",
// so the expected figure follows the same rounding the program prints.
const Falla kFallas[] = {
    {"FaltaUnaEdadDeMortalidad", "falta la edad 40 de la tabla de mortalidad 15", "UPDATE [Tablas de Mortalidad] SET [40] = NULL WHERE [No] = 15;",
     {"Tabla \"Tablas de Mortalidad\", No 15, campo \"40\": falta la tasa de la edad 40; el motor carga las edades 1 a 99 en "
      "cada cotización del producto 1.",
      "producto 1 (Temporal Veralta), plazo de pago 1, plazo de seguro 1, edad 0, hombre fumador, suma asegurada 1,000,000 "
      "Pesos: el motor no la calcula: El valor de la edad 40 de la tabla de mortalidad 15 no es numérico."}},
    {"FaltaUnPlazoDeComisiones", "falta el plazo 99 del esquema de comisiones 1", "DELETE FROM [Esquema de Comisiones] WHERE [Id] = '1' AND [Plazo] = 99;",
     {"Tabla \"Esquema de Comisiones\", Id 1, campo \"Plazo\": no hay renglón para un plazo de pago de 26 a 65 años (el mayor "
      "es 25): producto 1 (Temporal Veralta), plazo de pago 60, plazo de seguro 60 a la edad 34 no se puede calcular."}},
    {"UnBeneficioSinTarifa", "el beneficio M.A. del producto 1 a 20 años sin tarifa",
     "DELETE FROM [Tarifas por Beneficio] WHERE [Producto] = '1' AND [Id] = '3' AND [Plazo de Seguro] = 20 AND [Plazo de Pago] = 20;",
     {"Tabla \"Tarifas por Beneficio\", Producto 1, Id 3, Plazo de Seguro 20, Plazo de Pago 20, Dotal 0, Edad Alcanzada 0: "
      "falta el renglón: la ventana ofrece el beneficio MA con producto 1 (Temporal Veralta), plazo de pago 20, plazo de "
      "seguro 20 de 15 a 65 años y el motor lo dejaría sin prima.",
      "producto 1 (Temporal Veralta), plazo de pago 20, plazo de seguro 20, beneficios MA, edad 15, hombre fumador, suma "
      "asegurada 1,000,000 Pesos: la prima del beneficio M.A. es 0 (el beneficio queda en la cotización sin prima)"}},
    {"UnaTasaNegativa", "una tasa de mortalidad negativa", "UPDATE [Tablas de Mortalidad] SET [40] = -5 WHERE [No] = 15;",
     {"Tabla \"Tablas de Mortalidad\", No 15, campo \"40\": vale -5; debe estar entre 0 y 1000 por millar.",
      "producto 1 (Temporal Veralta), plazo de pago 1, plazo de seguro 1, edad 40, hombre fumador, suma asegurada 1,000,000 "
      "Pesos: el motor no la calcula: No se puede calcular la cotización: el cálculo dio un valor negativo (" +
          cv::Formatear(kPrimaNegativa, "#,##0.00") + ") en la prima neta por millar de la línea 1."}},
    {"UnTramoRoto", "un tramo del descuento por volumen roto", "UPDATE [Descuento por Volumen] SET [Limite 02] = 400000 WHERE [Id] = '1';",
     {"Tabla \"Descuento por Volumen\", Id 1, campo \"Limite 02\": el límite del tramo 2 (400000) no es mayor que el del tramo "
      "anterior (500000): los tramos deben subir hasta cerrar con un límite 0."}},
};

// Parameterised over kFallas; the fixture keeps no state of its own.
class CopiaConUnaFalla : public ::testing::TestWithParam<Falla> {};

TEST_P(CopiaConUnaFalla, SeNombraYNadaMas) {
    const Falla& f = GetParam();
    // The copy is deleted straight after the check, before any expectation is evaluated.
    const fs::path copia = CopiaCambiada("falla", f.sql);
    const auto r = Validar(copia);
    Borrar(copia);
    const std::vector<std::string> t = Textos(r);
    // `rfind(e, 0) == 0` is a prefix test, so an expected text matches a problem that starts with
    // it, and its tail may go on.
    for (const auto& e : f.esperados)
        EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const std::string& x) { return x.rfind(e, 0) == 0; }))
            << e << "\n" << testing::PrintToString(t);
    // Nothing else: the damaged table, or the quotes it spoils.
    const std::string tabla = f.esperados[0].substr(0, f.esperados[0].find(','));
    // Indexes `r.problemas` with the same `i` as the texts, relying on `Textos` giving one text
    // per problem in the same order.
    for (size_t i = 0; i < t.size(); ++i) {
        const Problema& p = r.problemas[i];
        // A problem tied to a table must name the damaged one. Problems with no table, which are
        // quotes the engine could not price, are allowed.
        EXPECT_TRUE(p.tabla.empty() || t[i].rfind(tabla, 0) == 0) << t[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Validador, CopiaConUnaFalla, ::testing::ValuesIn(kFallas),
                         [](const ::testing::TestParamInfo<Falla>& i) { return std::string(i.param.prueba); });

TEST(Validador, ElProgramaDaEstadoYFormatos) {
    using prueba_cli::Ejecutar;
    // The same broken volume tier as the UnTramoRoto case.
    const fs::path copia = CopiaCambiada("tramo", "UPDATE [Descuento por Volumen] SET [Limite 02] = 400000 WHERE [Id] = '1';");
    // The catalogue read directly gives the fingerprint the program's reports must repeat.
    const auto catalogo = Leer(copia);
    const std::string tramo =
        "Tabla \"Descuento por Volumen\", Id 1, campo \"Limite 02\": el límite del tramo 2 (400000) no es mayor que el del tramo "
        "anterior (500000): los tramos deben subir hasta cerrar con un límite 0.";

    // Through the program: status 1, the problem in JSON with its table, row and field.
    const prueba_cli::Ejecucion j = Ejecutar({"catalogo", "--validar", "--base-datos", copia.string(), "--formato", "json"});
    // Status 1 means the check ran and found problems.
    EXPECT_EQ(j.estado, 1) << j.errores;
    const prueba_cli::Json doc = prueba_cli::LeerJson(j.salida);
    EXPECT_EQ(doc["tipo"].texto(), "validacion");
    EXPECT_EQ(doc["huella"].texto(), catalogo->huella);
    EXPECT_GT(doc["cotizaciones"].numero(), 20000);
    bool hallado = false;
    // The problem is located by its exact text, and only that entry has its table, row and field
    // checked; `hallado` fails the test when no entry matches.
    for (size_t i = 0; i < doc["problemas"].size(); ++i) {
        const auto& p = doc["problemas"][i];
        if (p["texto"].texto() != tramo) continue;
        hallado = true;
        EXPECT_EQ(p["tabla"].texto(), "Descuento por Volumen");
        EXPECT_EQ(p["fila"].texto(), "Id 1");
        EXPECT_EQ(p["campo"].texto(), "Limite 02");
    }
    // The output is cut to 2000 characters so a failure log stays readable.
    EXPECT_TRUE(hallado) << j.salida.substr(0, 2000);

    // The text and CSV reports of a result, with problems and without.
    cv::cli::ResultadoValidacion r;
    r.productos = 14;
    // The second problem has an empty table and field, and a message with quotes and a comma,
    // which the CSV report must quote.
    r.problemas = {{"Descuento por Volumen", "Id 1", "Limite 02", "el límite del tramo 2 (400000) no es mayor", 0},
                   {"", "producto 1 (Temporal Veralta), edad 40", "", "el motor no la calcula: \"sin, tabla\""}};
    std::ostringstream texto, csv, limpio;
    cv::cli::ImprimirValidacion(*catalogo, r, cv::cli::Formato::Texto, texto);
    // The text report must begin with the database path, the fingerprint and the product count, in
    // that order.
    EXPECT_EQ(texto.str().rfind("Base de datos: " + copia.string() + "\nHuella: " + catalogo->huella + "\nRevisados: 14 productos", 0), 0u)
        << texto.str();
    // Each problem appears indented by two spaces and ends with a period added to its message.
    EXPECT_NE(texto.str().find("\nProblemas: 2\n  Tabla \"Descuento por Volumen\", Id 1, campo \"Limite 02\": el límite del tramo 2 "
                               "(400000) no es mayor.\n  producto 1 (Temporal Veralta), edad 40: el motor no la calcula: \"sin, "
                               "tabla\".\n"),
              std::string::npos)
        << texto.str();
    cv::cli::ImprimirValidacion(*catalogo, r, cv::cli::Formato::Csv, csv);
    const auto filas = prueba_cli::LeerCsvTexto(csv.str());
    // One header row plus one row per problem.
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0], (std::vector<std::string>{"tabla", "fila", "campo", "mensaje"}));
    // The quotes and the comma come back intact after the CSV round trip.
    EXPECT_EQ(filas[2], (std::vector<std::string>{"", "producto 1 (Temporal Veralta), edad 40", "", "el motor no la calcula: \"sin, tabla\""}));
    // With no problems, the text report says so instead of listing any.
    r.problemas.clear();
    cv::cli::ImprimirValidacion(*catalogo, r, cv::cli::Formato::Texto, limpio);
    EXPECT_NE(limpio.str().find("\nSin problemas.\n"), std::string::npos);

    // The fingerprint alone, and options that do not go together.
    const prueba_cli::Ejecucion h = Ejecutar({"catalogo", "--huella", "--base-datos", copia.string()});
    EXPECT_EQ(h.estado, 0);
    // --huella prints only the fingerprint and a newline, with status 0.
    EXPECT_EQ(h.salida, catalogo->huella + "\n");
    // Options that cannot go together are usage errors with status 2: --validar with --huella,
    // --comparar with a single path, and --comparar with --base-datos.
    EXPECT_EQ(Ejecutar({"catalogo", "--validar", "--huella"}).estado, 2);
    EXPECT_EQ(Ejecutar({"catalogo", "--comparar", copia.string()}).estado, 2);
    EXPECT_EQ(Ejecutar({"catalogo", "--comparar", copia.string(), copia.string(), "--base-datos", copia.string()}).estado, 2);
    const prueba_cli::Ejecucion falta = Ejecutar({"catalogo", "--validar", "--base-datos", (copia.parent_path() / "no.svi").string()});
    // A database that does not exist is status 1, not a usage error, and its file name appears in
    // the error output.
    EXPECT_EQ(falta.estado, 1);
    EXPECT_NE(falta.errores.find("no.svi"), std::string::npos);
    Borrar(copia);
}

namespace {

// Interaction that records every message shown and answers the database chooser with `elegida`;
// the other dialogs do nothing.
class Ventana : public cv::app::Interaccion {
public:
    std::vector<cv::app::Mensaje> mensajes;
    std::optional<fs::path> elegida;
    void MostrarMensaje(const cv::app::Mensaje& m) override { mensajes.push_back(m); }
    void MostrarAportaciones(cv::app::FrmAportaciones&) override {}
    void MostrarEdadPadreTutor(cv::app::FrmEdad&) override {}
    std::optional<fs::path> ElegirBaseDatos() override { return elegida; }
};

}  // namespace

TEST(ValoresImposibles, LaVentanaLaLineaDeOrdenesYElConstructorLosRechazan) {
    const std::string problema = "Tabla \"Tablas de Mortalidad\", No 15, campo \"40\": vale -5; debe estar entre 0 y 1000 por millar.";
    const fs::path mala = CopiaCambiada("mala", "UPDATE [Tablas de Mortalidad] SET [40] = -5 WHERE [No] = 15;");

    // "&Base de Datos": said in a box, and the window keeps the catalogue it had.
    Ventana ui;
    cv::app::EstadoProceso proceso;
    cv::app::FrmCotizador w(ui, proceso, mala.parent_path());
    w.PerfilUsuario = "Oficina";
    w.Form_Load(kHoy, cv::datos::VincularCatalogo(CV_BASE_MUESTRA));
    // Messages from loading are dropped so that only the menu's reaction is counted.
    ui.mensajes.clear();
    const fs::path antes = w.RutaBaseDatos;
    ui.elegida = mala;
    // The menu opens whatever `elegida` holds, here the copy with a negative rate.
    w.mnuBaseDatos_Click();
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_NE(ui.mensajes[0].texto.find("mala.svi"), std::string::npos) << ui.mensajes[0].texto;
    EXPECT_NE(ui.mensajes[0].texto.find(problema), std::string::npos) << ui.mensajes[0].texto;
    // The refused database leaves the path, the loaded catalogue and the disabled Save menu as
    // they were.
    EXPECT_EQ(w.RutaBaseDatos, antes);
    ASSERT_TRUE(w.Catalogo());
    EXPECT_EQ(w.Catalogo()->ruta, fs::path(CV_BASE_MUESTRA));
    EXPECT_FALSE(w.mnuGuardar.habilitado);

    // --base-datos: the message, status 1 and no quote.
    const prueba_cli::Ejecucion e = prueba_cli::Ejecutar({"cotizar", "--nombre", "Ana", "--edad", "40", "--numero-agente", "7",
                                                          "--suma-asegurada", "1000000", "--linea", "1,pago=1", "--base-datos",
                                                          mala.string()});
    EXPECT_EQ(e.estado, 1);
    // Nothing is written to standard output when the database is refused.
    EXPECT_EQ(e.salida, "");
    EXPECT_NE(e.errores.find(problema), std::string::npos) << e.errores;
    Borrar(mala);

    // The builder: the source file and line, and no database written.
    const fs::path carpeta = fs::temp_directory_path() / ("cv_catalogo_fuentes_" + std::to_string(::getpid()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    int linea = 0;
    // Copies every CSV source unchanged, except the mortality table, whose row 15 is edited on the
    // way.
    for (const auto& f : fs::directory_iterator(CV_CATALOGO)) {
        if (f.path().extension() != ".csv") continue;
        std::string texto = prueba_cli::LeerArchivo(f.path());
        if (f.path().filename() == "Tablas de Mortalidad.csv") {
            // Row 15: the age-40 cell (position 41) becomes -5.
            const size_t inicio = texto.find("\n15,") + 1;
            linea = 1 + static_cast<int>(std::count(texto.begin(), texto.begin() + static_cast<long>(inicio), '\n'));
            size_t p = inicio;
            // After k commas `p` is at field k, counting the No column as field 0.
            for (int k = 0; k < 41; ++k) p = texto.find(',', p) + 1;
            // Replaces the cell's text, up to the next comma, with -5.
            texto.replace(p, texto.find(',', p) - p, "-5");
        }
        prueba_cli::EscribirArchivo(carpeta / f.path().filename(), texto);
    }
    // The destination lies inside the folder, so the final remove_all also clears anything written
    // there.
    const fs::path destino = carpeta / "031208.svi";
    // The builder's standard error goes to err.txt; every path is quoted for the shell.
    const std::string orden = prueba_cli::Citar(CV_CONSTRUIR) + " " + prueba_cli::Citar(carpeta.string()) + " " +
                              prueba_cli::Citar(destino.string()) + " 2> " + prueba_cli::Citar((carpeta / "err.txt").string());
    const int estado = std::system(orden.c_str());
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    const std::string err = prueba_cli::LeerArchivo(carpeta / "err.txt");
    // The builder names the CSV file and the line computed above, followed by the same problem
    // text as the window and --base-datos.
    EXPECT_NE(err.find("Tablas de Mortalidad.csv, línea " + std::to_string(linea) + ": " + problema), std::string::npos) << err;
    // A refused build writes no database.
    EXPECT_FALSE(fs::exists(destino));
    fs::remove_all(carpeta);
}
