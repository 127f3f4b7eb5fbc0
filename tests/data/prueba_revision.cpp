// Values no product database can hold: the builder refuses such sources naming file and line,
// the binding refuses such a file, and the check of values names table, row and field. And the
// fingerprint of a database's content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "data/catalogo.h"
#include "data/construir.h"
#include "data/csv.h"
#include "data/errores.h"
#include "data/huella.h"
#include "data/revision.h"
#include "data/sqlite_cifrado.h"

using namespace cv::datos;
namespace fs = std::filesystem;

namespace {

// Scratch folder under the system temp directory, named from the argument, whose "fuentes"
// subfolder starts as a copy of the catalogue's CSV sources. It is wiped when built and again when
// destroyed, so each test or loop pass edits its own copy.
class Carpeta {
public:
    explicit Carpeta(const std::string& nombre) : ruta_(fs::temp_directory_path() / ("cv_revision_" + nombre)) {
        // Clears leftovers from an earlier run with the same name before copying, so stale sources
        // or built files cannot leak into this test.
        fs::remove_all(ruta_);
        fs::create_directories(ruta_ / "fuentes");
        // Only .csv entries are copied; any other file in the catalogue folder is left behind.
        for (const auto& e : fs::directory_iterator(CV_CARPETA_CATALOGO))
            if (e.path().extension() == ".csv") fs::copy_file(e.path(), ruta_ / "fuentes" / e.path().filename());
    }
    ~Carpeta() { fs::remove_all(ruta_); }
    fs::path Fuentes() const { return ruta_ / "fuentes"; }
    // Paths made this way sit beside "fuentes", not inside it, so built files are never read back
    // as sources.
    fs::path operator/(const std::string& n) const { return ruta_ / n; }

private:
    fs::path ruta_;
};

// Reads the whole file in binary, so bytes are kept as they are; the huella test relies on this to
// compare encrypted files.
std::string Leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The cells of one CSV line (quotes kept as written).
std::vector<std::string> Celdas(const std::string& linea) {
    // Starts with one empty cell, so an empty line gives one empty cell and a trailing comma gives
    // a final empty cell. For example `"a,b",c` gives `"a,b"` and `c`.
    std::vector<std::string> r(1);
    bool comillas = false;
    for (char c : linea) {
        // The quote flips the in-quotes state but is still appended, since only unquoted commas
        // are dropped; this is how cells keep their quotes.
        if (c == '"') comillas = !comillas;
        if (c == ',' && !comillas)
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

// The field name is unquoted, because the header lookup adds the quotes. The value is written
// verbatim, so a text value must carry its own quotes.
struct Celda {
    std::string campo, valor;  // the value as a source cell writes it
};

// One change of a source: the row whose first cell is `fila` ("" the first row), cells replaced.
struct Cambio {
    // The row is matched against the raw first cell, quotes included. That is why quoted ids are
    // written as "\"1\"" and mortality rows as plain "15".
    std::string tabla, fila;
    std::vector<Celda> celdas;
};

// Applies the change to the source; returns the line of the row and its position among the rows.
std::pair<int, int> CambiarFuente(const fs::path& fuentes, const Cambio& c) {
    const fs::path archivo = fuentes / (c.tabla + ".csv");
    std::istringstream in(Leer(archivo));
    std::vector<std::string> lineas;
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    // The header keeps its quotes, so the field lookup below looks for "\"" + campo + "\"".
    const std::vector<std::string> encabezado = Celdas(lineas.at(0));
    for (size_t i = 1; i < lineas.size(); ++i) {
        std::vector<std::string> celdas = Celdas(lineas[i]);
        // An empty fila matches the first data row.
        if (!c.fila.empty() && celdas[0] != c.fila) continue;
        for (const Celda& x : c.celdas) {
            auto pos = std::find(encabezado.begin(), encabezado.end(), "\"" + x.campo + "\"");
            // A field missing from the header is reported by name.
            EXPECT_NE(pos, encabezado.end()) << x.campo;
            celdas.at(static_cast<size_t>(pos - encabezado.begin())) = x.valor;
        }
        std::string nueva;
        // Only the named cells change; every other cell is rejoined with commas exactly as read.
        for (size_t k = 0; k < celdas.size(); ++k) nueva += (k ? "," : "") + celdas[k];
        lineas[i] = nueva;
        std::string todo;
        // Each line, the last one included, is written back with a "\n" terminator.
        for (const auto& l : lineas) todo += l + "\n";
        std::ofstream(archivo, std::ios::binary) << todo;
        // Returns right after the first matching row, so later rows with the same first cell stay
        // untouched.
        return {static_cast<int>(i + 1), static_cast<int>(i)};
    }
    // No row matched, so the test fails and {0, 0} is returned.
    ADD_FAILURE() << "no hay fila " << c.fila << " en " << c.tabla;
    return {0, 0};
}

// The same change made in a built file, as a hand-edited database would hold it.
void CambiarBase(const fs::path& svi, const Cambio& c, int renglon) {
    // Opens the built file with the same key string the tests pass to ConstruirBaseDatos.
    ConexionCifrada con(svi, "918262", ConexionCifrada::Modo::Creacion);
    for (const Celda& x : c.celdas) {
        // The table and column names go through NombreSql, and the value and rowid are bound as
        // parameters. Each replaced cell is its own UPDATE of the one row given by renglon.
        Sentencia s = con.Preparar("UPDATE " + NombreSql(c.tabla) + " SET " + NombreSql(x.campo) + " = ? WHERE rowid = ?;");
        s.Vincular(1, ValorDeCeldaSinComillas(x.valor));
        s.Vincular(2, Valor(renglon));
        s.Paso();
    }
}

// Returns the ErrorBaseDatos text from binding, or "" when binding succeeds. Exceptions of any
// other type propagate to the test.
std::string MensajeAlVincular(const fs::path& svi) {
    try {
        VincularCatalogo(svi);
    } catch (const ErrorBaseDatos& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Each case makes one impossible value three ways. In the sources the builder must refuse them; in
// a file built from clean sources and then edited the binding must refuse it; and RevisarValores
// must report it as the only problem.
TEST(ValoresImposibles, ElConstructorLaVinculacionYLaRevisionLosNombran) {
    struct Caso {
        Cambio cambio;
        std::string esperado;  // the problem, as the check words it
    };
    const Caso casos[] = {
        {{"Tablas de Mortalidad", "15", {{"40", "-5"}}},
         "Tabla \"Tablas de Mortalidad\", No 15, campo \"40\": vale -5; debe estar entre 0 y 1000 por millar."},
        {{"Tablas de Mortalidad", "8", {{"30", "1500"}}},
         "Tabla \"Tablas de Mortalidad\", No 8, campo \"30\": vale 1500; debe estar entre 0 y 1000 por millar."},
        {{"Tablas de Mortalidad", "15", {{"50", "1000"}}},
         "Tabla \"Tablas de Mortalidad\", No 15, campo \"50\": vale 1000 por millar (nadie sobrevive) pero la tabla sigue en la "
         "edad 51 con 7.145; 1000 solo puede cerrar la tabla."},
        {{"Productos", "\"1\"", {{"Recargo fijo", "-1000"}}},
         "Tabla \"Productos\", Id 1, campo \"Recargo fijo\": vale -1000; debe estar entre 0 y 1000 por millar."},
        {{"Productos", "\"1\"", {{"Gastos de Expedicion", "-1000000"}}},
         "Tabla \"Productos\", Id 1, campo \"Gastos de Expedicion\": vale -1000000; un gasto de expedición no puede ser negativo."},
        {{"Productos", "\"2\"", {{"Tasa de Interes Tecnica", "0"}}},
         "Tabla \"Productos\", Id 2, campo \"Tasa de Interes Tecnica\": vale 0; una tasa de interés debe ser mayor que 0 y a lo "
         "más 100 por ciento."},
        {{"Productos", "\"3\"", {{"Recargo fijo", "uno"}}}, "Tabla \"Productos\", Id 3, campo \"Recargo fijo\": el valor \"uno\" no es un número."},
        {{"Productos", "\"10\"", {{"Recargo a la Prima Neta", "-0.05"}}},
         "Tabla \"Productos\", Id 10, campo \"Recargo a la Prima Neta\": vale -0.05; debe estar entre 0 y 1 (una proporción: 0.05 es 5 %)."},
        {{"Descuento por Volumen", "\"1\"", {{"Columna A 02", "1000"}, {"Columna B 02", "0"}}},
         "Tabla \"Descuento por Volumen\", Id 1, campo \"Columna A 02\": el descuento del tramo (Columna A 02 menos Columna B 02) "
         "vale 1000 por millar; debe ser de 0 a menos de 1000."},
        {{"Descuento por Volumen", "\"2\"", {{"Columna B 01", "-1.5"}}},
         "Tabla \"Descuento por Volumen\", Id 2, campo \"Columna B 01\": vale -1.5; debe estar entre 0 y 1000 por millar."},
        {{"Tarifas", "7", {{"40", "-0.8"}}}, "Tabla \"Tarifas\", No 7, campo \"40\": vale -0.8; debe estar entre 0 y 1000 por millar."},
        {{"Plazo por Producto", "\"1\"", {{"PlazoSeguro", "120"}}},
         "Tabla \"Plazo por Producto\", Id 1, PlazoPago 1, PlazoSeguro 120, campo \"PlazoSeguro\": vale 120; un plazo debe ser un "
         "número entero de 1 a 99."},
        {{"Beneficios Adicionales", "1", {{"Edad Maxima", "150"}}},
         "Tabla \"Beneficios Adicionales\", Id 1, campo \"Edad Maxima\": vale 150; una edad debe ser un número entero de 0 a 99."},
        {{"Esquema de Comisiones", "\"1\"", {{"Porcentaje 01", "150"}}},
         "Tabla \"Esquema de Comisiones\", Id 1, Plazo 1, campo \"Porcentaje 01\": vale 150; debe estar entre 0 y 100 por ciento."},
        {{"Tarifas por Beneficio", "\"1\"", {{"Plazo de Pago", "0"}}},
         "Tabla \"Tarifas por Beneficio\", Producto 1, Id 1, Plazo de Seguro 1, Plazo de Pago 0, Dotal 0, Edad Alcanzada 0, campo "
         "\"Plazo de Pago\": vale 0; un plazo debe ser un número entero de 1 a 99."},
        {{"Opciones Gerenciales", "", {{"Derecho de Poliza Pesos 01", "-600"}}},
         "Tabla \"Opciones Gerenciales\", registro 1, campo \"Derecho de Poliza Pesos 01\": vale -600; un derecho de póliza no puede "
         "ser negativo."},
        {{"Opciones Gerenciales", "", {{"Años de Descuento por mujer", "2.5"}}},
         "Tabla \"Opciones Gerenciales\", registro 1, campo \"Años de Descuento por mujer\": vale 2.5; un descuento en años de edad "
         "debe ser un número entero de 0 a 99."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        // A fresh folder per case; the previous pass's destructor has already removed it.
        Carpeta carpeta("caso");
        const auto [linea, renglon] = CambiarFuente(carpeta.Fuentes(), c.cambio);

        // The builder: file and line, then table, row and field; nothing written.
        const fs::path svi = carpeta / "031208.svi";
        try {
            ConstruirBaseDatos(carpeta.Fuentes(), svi, "918262");
            ADD_FAILURE() << "las fuentes se aceptaron";
        } catch (const ErrorBaseDatos& e) {
            EXPECT_NE(std::string(e.what()).find(c.cambio.tabla + ".csv, línea " + std::to_string(linea) + ": " + c.esperado),
                      std::string::npos)
                << e.what();
        }
        // A refused build must leave neither the target file nor its temporary.
        EXPECT_FALSE(fs::exists(svi));
        EXPECT_FALSE(fs::exists(carpeta / "031208.svi.tmp"));

        // The same value in a file built before: the binding refuses it, naming the file.
        Carpeta buena("buena");
        ConstruirBaseDatos(buena.Fuentes(), svi, "918262");
        // The row's position among the data rows is used as its rowid in the built table.
        CambiarBase(svi, c.cambio, renglon);
        const std::string m = MensajeAlVincular(svi);
        EXPECT_NE(m.find("La base de datos 031208.svi tiene valores imposibles"), std::string::npos) << m;
        EXPECT_NE(m.find(c.esperado), std::string::npos) << m;

        // Read as it is, the check of values finds exactly that.
        const std::vector<Problema> p = RevisarValores(LeerCatalogo(svi));
        // ASSERT stops this case before p[0] is read from an empty result.
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(TextoProblema(p[0]), c.esperado);
    }
}

TEST(ValoresImposibles, LaMuestraNoTieneNinguno) {
    EXPECT_EQ(RevisarValores(LeerCatalogo(CV_BASE_MUESTRA)).size(), 0u);
    // 1000 per 1000 closing a table (from age 99 on, or from any age to the end) is allowed.
    Carpeta carpeta("cierre");
    // Ages 97 to 99 at 1000 close the table, so the builder must accept these sources.
    CambiarFuente(carpeta.Fuentes(), {"Tablas de Mortalidad", "15", {{"97", "1000"}, {"98", "1000"}, {"99", "1000"}}});
    ConstruirBaseDatos(carpeta.Fuentes(), carpeta / "c.svi", "918262");
    // An empty message means binding raised no ErrorBaseDatos.
    EXPECT_EQ(MensajeAlVincular(carpeta / "c.svi"), "");
}

TEST(ValoresImposibles, ElMensajeDeLaVinculacionSeLimitaADiez) {
    Carpeta carpeta("muchos");
    std::vector<Celda> edades;
    // Ages 20 to 34 give 15 fields, each set to -1.
    for (int a = 20; a < 35; ++a) edades.push_back({std::to_string(a), "-1"});
    ConstruirBaseDatos(carpeta.Fuentes(), carpeta / "m.svi", "918262");
    // CambiarBase uses only the rowid, here 1, so the empty fila is not used.
    CambiarBase(carpeta / "m.svi", {"Tarifas", "", edades}, 1);
    const std::string m = MensajeAlVincular(carpeta / "m.svi");
    // Of the 15 problems the message lists ten and folds the other 5 into a note, and the test
    // requires exactly 11 newlines.
    EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 11) << m;
    EXPECT_NE(m.find("(y 5 valores más fuera de rango)"), std::string::npos) << m;
}

TEST(Huella, Sha256DeLosVectoresPublicados) {
    // Each call uses a fresh hasher. An empty list feeds nothing, so it checks the digest of empty
    // input.
    auto hash = [](const std::vector<std::string>& trozos) {
        Sha256 h;
        for (const auto& t : trozos) h.Agregar(t);
        return Hexadecimal(h.Terminar());
    };
    EXPECT_EQ(hash({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hash({"abc"}), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hash({"abcdbcdecdefdefgefghfghighijhi", "jkijkljklmklmnlmnomnopnopq"}),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million "a" in pieces that straddle the 64-byte blocks.
    std::vector<std::string> millon;
    // Piece lengths run 1, 2, ... 97 and then wrap to 1, since 97 % 97 + 1 = 1. The min clips the
    // last piece so the total is exactly 1 000 000, and because the lengths never line up with 64,
    // Agregar must carry partial blocks between calls.
    for (size_t hecho = 0, n = 1; hecho < 1000000; hecho += n, n = n % 97 + 1) millon.push_back(std::string(std::min(n, 1000000 - hecho), 'a'));
    EXPECT_EQ(hash(millon), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Huella, MismoContenidoMismaHuellaUnaTasaDistintaOtra) {
    Carpeta carpeta("huella");
    ConstruirBaseDatos(carpeta.Fuentes(), carpeta / "a.svi", "918262");
    // Two builds from identical sources.
    ConstruirBaseDatos(carpeta.Fuentes(), carpeta / "b.svi", "918262");
    // The encrypted files differ; their content does not.
    EXPECT_NE(Leer(carpeta / "a.svi"), Leer(carpeta / "b.svi"));
    const CatalogoProductos a = VincularCatalogo(carpeta / "a.svi"), b = VincularCatalogo(carpeta / "b.svi");
    // Equal content must give equal hashes even though the file bytes differ.
    EXPECT_EQ(a.hashContenido, b.hashContenido);
    EXPECT_EQ(a.huella, b.huella);
    // 64 characters are the hex digits of a 32-byte digest.
    EXPECT_EQ(a.hashContenido.size(), 64u);
    // The fingerprint is the program version followed by three groups of four uppercase hex
    // digits.
    EXPECT_TRUE(std::regex_match(a.huella, std::regex(std::string(VersionPrograma()) + "-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}")))
        << a.huella;
    EXPECT_EQ(a.huella, HuellaDe(a.hashContenido));
    // The copied sources build the same content as the sample database.
    EXPECT_EQ(a.huella, VincularCatalogo(CV_BASE_MUESTRA).huella);

    // One mortality rate moved by a thousandth of a per mille.
    CambiarFuente(carpeta.Fuentes(), {"Tablas de Mortalidad", "15", {{"40", "3.167"}}});
    ConstruirBaseDatos(carpeta.Fuentes(), carpeta / "c.svi", "918262");
    const CatalogoProductos c = VincularCatalogo(carpeta / "c.svi");
    // A single changed rate must change both the content hash and the fingerprint.
    EXPECT_NE(c.hashContenido, a.hashContenido);
    EXPECT_NE(c.huella, a.huella);
}
