// The comparison of two product databases, and the fingerprint printed on every page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apoyo_catalogo.h"
#include "apoyo_cli.h"
#include "cli/comparar.h"
#include "core/formato.h"
#include "output/huella_impresa.h"

namespace fs = std::filesystem;
using namespace prueba_catalogo;
using prueba_cli::Ejecutar;

namespace {

// A rate of the sample's sources, read apart from the program: the field of an age in a row.
double TasaFuente(const std::string& tabla, const std::string& fila, int edad) {
    // Reads the CSV the sample was built from, so the expected old values do not depend on the
    // program's own reader.
    std::istringstream in(prueba_cli::LeerArchivo(fs::path(CV_CATALOGO) / (tabla + ".csv")));
    std::string linea;
    while (std::getline(in, linea)) {
        // Matches only a line that starts with the key followed by a comma, so row "6" never
        // matches a row "60".
        if (linea.rfind(fila + ",", 0) != 0) continue;
        std::istringstream celdas(linea);
        std::string celda;
        // Reads `edad + 2` cells: the key, then the ages from 0 upward. For age 40 the last cell
        // read is the 42nd, which is age 40's column.
        for (int k = 0; k <= edad + 1; ++k) std::getline(celdas, celda, ',');
        return std::stod(celda);
    }
    // No such row: the test is marked failed but goes on with 0.
    ADD_FAILURE() << fila;
    return 0;
}

// Extracts the text of one page with the external `pdftotext` tool. `-f` and `-l` both name the
// page, and its error output is discarded. A failing status is reported, but the file is still
// read.
std::string Pdftotext(const fs::path& pdf, int pagina) {
    const fs::path salida = pdf.string() + ".txt";
    const std::string orden = "pdftotext -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) + " " +
                              prueba_cli::Citar(pdf.string()) + " " + prueba_cli::Citar(salida.string()) + " 2>/dev/null";
    EXPECT_EQ(std::system(orden.c_str()), 0) << orden;
    const std::string t = prueba_cli::LeerArchivo(salida);
    // The text file sits next to the PDF and is removed at once, so later pages reuse the same
    // name.
    fs::remove(salida);
    return t;
}

}  // namespace

TEST(Comparacion, TasasCambiadasConSuValorAnteriorYElMayorCambioDePrima) {
    // Product 3's expedition expense goes from 300 to 500: every quote of it stated by its sum assured
    // pays 200.00 more in its first annual receipt, and the riders charged as a share of the
    // premium (B.I.T. at most 8 %, BITF at most 6.5 % in these tariffs) their share of it; one
    // stated by its global premium keeps its premium. Two rates of the tariff no window line uses
    // change too: listed, pricing nothing.
    const double tasa40 = TasaFuente("Tarifas", "6", 40), tasa41 = TasaFuente("Tarifas", "6", 41);
    // The expense and the age-40 rate are raised. The age-41 rate is set to an absolute value, so
    // its expected new text is a literal.
    const fs::path copia = CopiaCambiada("tasas", "UPDATE [Productos] SET [Gastos de Expedicion] = 500 WHERE [Id] = '3';"
                                                  "UPDATE [Tarifas] SET [40] = [40] + 0.25, [41] = 1.5 WHERE [No] = 6;");
    const prueba_cli::Ejecucion e = Ejecutar({"catalogo", "--comparar", CV_BASE_MUESTRA, copia.string(), "--formato", "json"});
    ASSERT_EQ(e.estado, 0) << e.errores;
    const prueba_cli::Json j = prueba_cli::LeerJson(e.salida);
    EXPECT_EQ(j["tipo"].texto(), "comparacion");
    // B's fingerprint must be the one computed by reading the copy directly, and it must differ
    // from A's because the data changed.
    EXPECT_EQ(j["b"]["huella"].texto(), Leer(copia)->huella);
    EXPECT_NE(j["a"]["huella"].texto(), j["b"]["huella"].texto());

    struct Esperado {
        const char *tabla, *fila, *campo;
        std::string antes, despues;
    };
    // The order is part of the check: the product change comes first, then the tariff row's
    // columns 40 and 41. Values pass through `TextoNumero` so they match the program's number
    // format.
    const Esperado esperados[] = {
        {"Productos", "Id 3", "Gastos de Expedicion", "300", "500"},
        {"Tarifas", "No 6", "40", cv::TextoNumero(tasa40), cv::TextoNumero(tasa40 + 0.25)},
        {"Tarifas", "No 6", "41", cv::TextoNumero(tasa41), "1.5"},
    };
    const auto& cambios = j["cambios"];
    // On a wrong count, the first 2000 characters of the output are shown.
    ASSERT_EQ(cambios.size(), std::size(esperados)) << e.salida.substr(0, 2000);
    for (size_t i = 0; i < std::size(esperados); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cambios[i]["tabla"].texto(), esperados[i].tabla);
        EXPECT_EQ(cambios[i]["fila"].texto(), esperados[i].fila);
        EXPECT_EQ(cambios[i]["campo"].texto(), esperados[i].campo);
        EXPECT_EQ(cambios[i]["cambio"].texto(), "modificado");
        EXPECT_EQ(cambios[i]["antes"].texto(), esperados[i].antes);
        EXPECT_EQ(cambios[i]["despues"].texto(), esperados[i].despues);
    }

    const auto& primas = j["primas"];
    // No product or term was added or removed, so every quote is priced with both databases and
    // none is exclusive to either side.
    EXPECT_GT(primas["comparadas"].numero(), 20000);
    EXPECT_EQ(primas["solo_en_a"].numero(), 0);
    EXPECT_EQ(primas["solo_en_b"].numero(), 0);
    EXPECT_GT(primas["distintas"].numero(), 0);
    const auto& importe = primas["mayor_cambio_importe"];
    EXPECT_EQ(importe["cotizacion"].texto().rfind("producto 3 (Temporal Empresarial)", 0), 0u) << importe["cotizacion"].texto();
    const double mayor = std::stod(importe["despues"].texto()) - std::stod(importe["antes"].texto());
    // Bounds with half a cent of rounding: at least 200.00, at most 200.00 × (1 + 0.08 + 0.065) =
    // 229.00, when both percentage riders apply.
    EXPECT_GE(mayor, 200.00 - 0.005);
    EXPECT_LE(mayor, 200.00 * (1 + 0.08 + 0.065) + 0.005);
    // The largest relative change is on the smallest premium: a line without riders.
    const auto& relativo = primas["mayor_cambio"];
    EXPECT_EQ(relativo["cotizacion"].texto().rfind("producto 3 (", 0), 0u) << relativo["cotizacion"].texto();
    const double antes = std::stod(relativo["antes"].texto()), despues = std::stod(relativo["despues"].texto());
    EXPECT_NEAR(despues - antes, 200.00, 0.005);
    // The relative change must be exactly the difference over the old premium. For example, 200 on
    // a premium of 1000 gives 0.2.
    EXPECT_NEAR(relativo["cambio_relativo"].numero(), (despues - antes) / antes, 1e-9);
    Borrar(copia);
}

TEST(Comparacion, ProductosYPlazosAgregadosOEliminados) {
    auto a = Leer(CV_BASE_MUESTRA);
    // A catalogue compared with itself yields no changes; this anchors the difference seen below.
    EXPECT_TRUE(cv::cli::CompararTablas(*a, *a).empty());
    // Adds a 25/25 term to product 3 and deletes product 9 together with its terms, giving both a
    // removed and an added row.
    const fs::path copia = CopiaCambiada("plazos", "INSERT INTO [Plazo por Producto] VALUES ('3', 25, 25);"
                                                   "DELETE FROM [Productos] WHERE [Id] = '9';"
                                                   "DELETE FROM [Plazo por Producto] WHERE [Id] = '9';");
    const prueba_cli::Ejecucion e = Ejecutar({"catalogo", "--comparar", CV_BASE_MUESTRA, copia.string()});
    ASSERT_EQ(e.estado, 0) << e.errores;
    // Text format: a table's name on its own line after a blank line, then one line per change,
    // indented two spaces.
    EXPECT_NE(e.salida.find("\nProductos\n  eliminado: Id 9 (Temporal Anual Dólares)\n"), std::string::npos) << e.salida;
    EXPECT_NE(e.salida.find("\nPlazo por Producto\n  eliminado: Id 9, PlazoPago 1, PlazoSeguro 1\n"
                            "  agregado: Id 3, PlazoPago 25, PlazoSeguro 25\n"),
              std::string::npos)
        << e.salida;
    // The quotes of product 9 are priced only with A, those of the new term only with B.
    EXPECT_NE(e.salida.find(" solo se cotizan con A y "), std::string::npos) << e.salida;
    Borrar(copia);
}

TEST(Huella, EnElPieDeCadaPaginaDeLaPropuestaYLaHojaDeTarifas) {
    const std::string huella = Leer(CV_BASE_MUESTRA)->huella;
    const prueba_cli::Ejecucion h = Ejecutar({"catalogo", "--huella"});
    ASSERT_EQ(h.estado, 0);
    EXPECT_EQ(h.salida, huella + "\n");

    // Shared folder for this test's PDFs, named by process id and removed at the end.
    const fs::path carpeta = fs::temp_directory_path() / ("cv_huella_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const std::vector<std::string> prospecto = {"--nombre", "Ana", "--edad", "40", "--numero-agente", "7", "--fecha", "11/12/2026",
                                                "--forma-pago", "Anual"};
    // Appends the prospect's options after the command's own options. Each call gets its own copy
    // of the vector.
    auto con = [&](std::vector<std::string> a) {
        a.insert(a.end(), prospecto.begin(), prospecto.end());
        return a;
    };
    struct Caso {
        std::vector<std::string> argumentos;
        std::string pdf;
        int paginas;
    };
    // Covers a proposal with riders and their descriptions, a dollar retirement quote and a rate
    // sheet. Each case states how many pages its PDF must have.
    const Caso casos[] = {
        {con({"cotizar", "--suma-asegurada", "1000000", "--linea", "1,pago=20,beneficios=BIT+MA", "--descripcion-beneficios"}),
         "propuesta.pdf", 2},
        {con({"cotizar", "--moneda", "Dólares", "--suma-asegurada", "100000", "--linea", "26,pago=65"}), "retiro.pdf", 2},
        {con({"tarifa", "--suma-asegurada", "1000000", "--linea", "1,pago=10", "--edad-inicial", "15", "--edad-final", "70"}),
         "tarifa.pdf", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pdf);
        std::vector<std::string> a = c.argumentos;
        a.insert(a.end(), {"--pdf", (carpeta / c.pdf).string()});
        const prueba_cli::Ejecucion e = Ejecutar(a);
        ASSERT_EQ(e.estado, 0) << e.errores;
        // The fingerprint line must be found on every page, not only the first.
        for (int p = 1; p <= c.paginas; ++p)
            EXPECT_NE(Pdftotext(carpeta / c.pdf, p).find("Huella " + huella), std::string::npos) << "página " << p;
    }

    // Another database prints its own fingerprint.
    const fs::path copia = CopiaCambiada("huella", "UPDATE [Tablas de Mortalidad] SET [40] = [40] + 0.001 WHERE [No] = 15;");
    const std::string otra = Leer(copia)->huella;
    EXPECT_NE(otra, huella);
    std::vector<std::string> a = casos[0].argumentos;
    // `--base-datos` points the quote at the changed copy; the other options repeat the first
    // case.
    a.insert(a.end(), {"--base-datos", copia.string(), "--pdf", (carpeta / "otra.pdf").string()});
    ASSERT_EQ(Ejecutar(a).estado, 0);
    const std::string texto = Pdftotext(carpeta / "otra.pdf", 1);
    EXPECT_NE(texto.find("Huella " + otra), std::string::npos);
    // Only the copy's fingerprint may appear; the sample's must be absent.
    EXPECT_EQ(texto.find("Huella " + huella), std::string::npos);
    Borrar(copia);
    fs::remove_all(carpeta);
}

namespace {

// Widths of a fixed-pitch font: 60 twips per byte.
class MedidorFijo : public cv::salida::MedidorTexto {
public:
    // Width is counted in bytes, so accented UTF-8 text measures wider than its number of letters.
    double Ancho(const cv::salida::Fuente&, std::string_view t) override { return 60.0 * static_cast<double>(t.size()); }
    // Line height is the font size times 20, the number of twips in a point.
    double AltoLinea(const cv::salida::Fuente& f) override { return f.tamano * 20; }
};

}  // namespace

TEST(Huella, UnaVezAlPieDeCadaPaginaComoSeaQueSeHicieran) {
    using namespace cv::salida;
    MedidorFijo medidor;
    Documento doc;
    {
        Lienzo l(doc, medidor);
        l.Papeleria("piccaratula2");
        l.fuente = {"Times New Roman", 14, true};
        l.Izquierda(1000, "Temporal Veralta");
        l.NuevaPagina();
        l.Papeleria("picCoberturas");
        l.NuevaPagina();
        l.Papeleria("picBlanco");
        l.Fin();
    }
    HuellaEnCadaPagina(doc, medidor, "0.1-ABCD-EF01-2345");
    ASSERT_EQ(doc.Paginas(), 3);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        int huellas = 0;
        for (const Texto& t : doc.Textos(p)) {
            if (t.texto.rfind("Huella ", 0) != 0) continue;
            ++huellas;
            EXPECT_EQ(t.texto, "Huella 0.1-ABCD-EF01-2345");
            EXPECT_EQ(t.anclaje, Anclaje::Derecha);
            // The text is right-anchored: it starts its measured width before `kXHuella`. For the
            // 25-byte text that is kXHuella − 1500.
            EXPECT_DOUBLE_EQ(t.x, kXHuella - 60.0 * static_cast<double>(t.texto.size()));
            EXPECT_DOUBLE_EQ(t.y, kYHuella);
            EXPECT_EQ(t.fuente, (Fuente{"Arial", 6, false}));
        }
        EXPECT_EQ(huellas, 1);
    }
    // The footers are inserted before the end marker, which must stay the last operation.
    EXPECT_TRUE(std::holds_alternative<FinDocumento>(doc.operaciones.back()));
    // Without a database bound there is no fingerprint to print.
    const size_t antes = doc.operaciones.size();
    // With an empty fingerprint the call adds no operation at all.
    HuellaEnCadaPagina(doc, medidor, "");
    EXPECT_EQ(doc.operaciones.size(), antes);
}
