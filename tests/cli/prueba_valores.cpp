// Values no calculation can take, given on the command line, in batch columns and in quote files
// opened by the program: each is refused with its message and status and nothing is written;
// the valid values beside them are priced. Every quote the window calculates, saved, passes the
// checks of a file opened again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "apoyo_cli.h"
#include "cli/conductor.h"
#include "quote/archivo.h"
#include "quote/revision.h"

namespace prueba_cli {
namespace {

namespace fs = std::filesystem;

// A folder of its own for what a run may write, removed afterwards.
struct Carpeta {
    // Each folder sits under the system temp directory and is named by the process id and the
    // caller's name, so test processes running side by side never share one.
    fs::path ruta;
    explicit Carpeta(const std::string& nombre)
        : ruta(fs::temp_directory_path() / ("cv_valores_" + std::to_string(getpid()) + "_" + nombre)) {
        // A folder left by an earlier process with the same id and name is wiped first; otherwise
        // its files would show up in Archivos and fail the checks that nothing was written.
        fs::remove_all(ruta);
        fs::create_directories(ruta);
    }
    // The error_code overload keeps the destructor from throwing; a removal that fails is ignored.
    ~Carpeta() {
        std::error_code ec;
        fs::remove_all(ruta, ec);
    }
    // Lists only the folder's top level, by file name. Sorting makes the list comparable to a
    // fixed expected vector whatever order the directory iterator yields.
    std::vector<std::string> Archivos() const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(ruta)) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }
};

// The refusal messages that several cases share. They are matched as the start of the error text
// (see the check after the run), not as the whole of it.
const std::string kEdad = "La Edad debe ser un número entero de años, de 0 a 70";
const std::string kMedica = "La Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)";
const std::string kOcupacional = "La Extraprima Ocupacional debe estar entre 0 y 100 al millar";
const std::string kInteres = "El interés del fondo no puede pasar de 30 por ciento";

// One command-line case: the command, the options added after the prospect's, and the message
// expected. An empty message means the case must be priced, and then estado is not looked at.
struct CasoOpciones {
    std::string orden;                 // cotizar or tarifa
    std::vector<std::string> opciones;  // after the prospect's, which they replace
    std::string mensaje;               // empty: priced
    // 3 is the exit status every refusal in this table expects; no case sets another.
    int estado = 3;
};

// The baseline prospect is a 35-year-old non-smoking woman with a sum of 1,000,000.00. A case that
// names no --edad runs at 35.
std::vector<std::string> Prospecto() {
    return {"--nombre", "Ana", "--edad", "35", "--sexo", "F", "--fuma", "no", "--numero-agente", "7", "--suma-asegurada",
            "1,000,000.00"};
}

TEST(ValoresLineaDeOrdenes, CadaOpcionImposibleSeRechazaSinEscribirNada) {
    // The default line is product 1 paid over 20 years with the MA rider. Cases that need another
    // product or term give their own --linea.
    const std::string linea = "1,pago=20,beneficios=MA";
    const std::vector<CasoOpciones> casos = {
        {"cotizar", {"--edad", "35 años", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "3O", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "-35", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "abc", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "nan", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "３５", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "35.5", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "+35", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "3\x01""5", "--linea", linea}, kEdad},
        {"cotizar", {"--edad", "71", "--linea", linea}, "La Edad Máxima de aceptación  es de 70 de años."},
        {"cotizar", {"--edad", "99999999999999999999", "--linea", linea}, "La Edad Máxima de aceptación  es de 70 de años."},
        {"cotizar", {"--edad", "", "--linea", linea}, "Ingrese la edad"},
        {"cotizar", {"--extraprima-medica", "-100", "--linea", linea}, kMedica},
        {"cotizar", {"--extraprima-medica", "50", "--linea", linea}, kMedica},
        {"cotizar", {"--extraprima-medica", "1E6", "--linea", linea}, kMedica},
        {"cotizar", {"--extraprima-medica", "abc", "--linea", linea}, "La Extraprima Médica requiere valor numérico"},
        {"cotizar", {"--extraprima-ocupacional", "-1000", "--linea", linea}, kOcupacional},
        {"cotizar", {"--extraprima-ocupacional", "-1000", "--linea", "8,pago=1"}, kOcupacional},
        {"cotizar", {"--extraprima-ocupacional", "100.5", "--linea", linea}, kOcupacional},
        {"cotizar", {"--tasa-interes", "0", "--linea", linea}, "El interés del fondo debe tener valor numérico"},
        {"cotizar", {"--tasa-interes", "-5", "--linea", linea}, "El interés del fondo debe tener valor numérico"},
        {"cotizar", {"--tasa-interes", "30.5", "--linea", linea}, kInteres},
        {"cotizar", {"--tasa-interes", "1000", "--linea", linea}, kInteres},
        {"cotizar", {"--aportaciones", "abc", "--monto-aportacion", "5000", "--linea", linea},
         "El No. Aportaciones debe ser un número entero de 0 en adelante."},
        {"cotizar", {"--aportaciones", "-3", "--monto-aportacion", "5000", "--linea", linea},
         "El No. Aportaciones debe ser un número entero de 0 en adelante."},
        {"cotizar", {"--aportaciones", "2.5", "--monto-aportacion", "5000", "--linea", linea},
         "El No. Aportaciones debe ser un número entero de 0 en adelante."},
        {"cotizar", {"--aportaciones", "5", "--monto-aportacion", "-5000", "--linea", linea},
         "El Monto de la Aportacion debe ser un número de 0 en adelante."},
        {"cotizar", {"--aportaciones", "5", "--monto-aportacion", "abc", "--linea", linea},
         "El Monto de la Aportacion debe ser un número de 0 en adelante."},
        {"cotizar", {"--aportaciones", "5", "--fondo-final", "-1", "--linea", linea}, "El Fondo Final debe ser un número de 0 en adelante."},
        {"cotizar", {"--edad", "10", "--edad-tutor", "abc", "--suma-asegurada", "250000", "--linea", "6,edad_alcanzada=22,beneficios=CAF"},
         "La Edad del Padre o Tutor debe ser un número entero de años"},
        {"cotizar", {"--edad", "40", "--linea", "6,edad_menor=cinco,edad_alcanzada=22"},
         "La Edad del Menor debe ser un número entero de años"},
        {"tarifa", {"--edad", "abc", "--linea", linea}, kEdad},
        {"tarifa", {"--edad-inicial", "abc", "--linea", linea}, "La Edad Inicial debe ser un número entero de años, de 0 a 99"},
        {"tarifa", {"--edad-inicial", "-5", "--linea", linea}, "La Edad Inicial debe ser un número entero de años, de 0 a 99"},
        {"tarifa", {"--edad-final", "150", "--linea", linea}, "La Edad Final debe ser un número entero de años, de 0 a 99"},
        {"tarifa", {"--extraprima-medica", "-100", "--linea", linea}, kMedica},
        // The bounds: priced.
        {"cotizar", {"--edad", "0", "--linea", "1,pago=20"}, ""},
        {"cotizar", {"--edad", " 35 ", "--linea", linea}, ""},
        {"cotizar", {"--edad", "70", "--linea", "1,pago=1"}, ""},
        {"cotizar", {"--extraprima-medica", "0", "--linea", linea}, ""},
        {"cotizar", {"--extraprima-medica", "1000", "--linea", linea}, ""},
        {"cotizar", {"--extraprima-medica", "1,000", "--linea", linea}, ""},
        {"cotizar", {"--extraprima-ocupacional", "100", "--linea", linea}, ""},
        {"cotizar", {"--tasa-interes", "30", "--linea", linea}, ""},
        {"cotizar", {"--aportaciones", "5", "--monto-aportacion", "5,000.00", "--linea", linea}, ""},
        {"tarifa", {"--edad-inicial", "30", "--edad-final", "56", "--linea", linea}, ""},
    };
    // Each case builds its trace from the command and options, so a failure names the exact
    // command line.
    for (const CasoOpciones& c : casos) {
        std::string traza = c.orden;
        for (const auto& o : c.opciones) traza += " " + o;
        SCOPED_TRACE(traza);
        // Every case uses the same folder name. The constructor clears it and the destructor
        // removes it at the end of the iteration, so each case starts empty.
        Carpeta carpeta("opciones");
        std::vector<std::string> a = {c.orden};
        for (const auto& o : Prospecto()) a.push_back(o);
        a.insert(a.end(), c.opciones.begin(), c.opciones.end());
        // A PDF is always asked for and JSON output forced, so a refused case that still wrote a
        // file or printed output is caught.
        a.insert(a.end(), {"--pdf", (carpeta.ruta / "p.pdf").string(), "--formato", "json"});
        // Only cotizar is given --guardar; tarifa is expected to write the PDF alone.
        if (c.orden == "cotizar") a.insert(a.end(), {"--guardar", (carpeta.ruta / "q.cvi").string()});
        const Ejecucion e = Ejecutar(a);
        if (c.mensaje.empty()) {
            EXPECT_EQ(e.estado, 0) << e.errores;
            EXPECT_NO_THROW(LeerJson(e.salida));
            // A priced case must write exactly the files it was asked for, no more and no fewer.
            const std::vector<std::string> escritos =
                c.orden == "cotizar" ? std::vector<std::string>{"p.pdf", "q.cvi"} : std::vector<std::string>{"p.pdf"};
            EXPECT_EQ(carpeta.Archivos(), escritos);
            continue;
        }
        EXPECT_EQ(e.estado, c.estado) << e.errores;
        // find(...) == 0 makes this a prefix test. The error text must begin either with
        // "Validación: " followed by the message, or with the message itself; the message
        // appearing later in the text does not pass.
        EXPECT_EQ(e.errores.find("Validación: " + c.mensaje) == 0 || e.errores.find(c.mensaje) == 0, true) << e.errores;
        EXPECT_EQ(e.salida, "");
        // A refusal writes neither the PDF nor the quote file.
        EXPECT_TRUE(carpeta.Archivos().empty());
    }
}

// ---------------------------------------------------------------- batches

std::map<std::string, size_t> Posiciones(const std::vector<std::string>& encabezado) {
    // Maps each header name to its column index. If a name were repeated, the last index would
    // win.
    std::map<std::string, size_t> m;
    for (size_t i = 0; i < encabezado.size(); ++i) m[encabezado[i]] = i;
    return m;
}

TEST(ValoresLote, CadaCeldaImposibleRechazaSuRenglonYLosBuenosLlevanLaEdadUsada) {
    // The folder holds the quote files the "abrir" column points to and the results CSV. All of it
    // is removed when the test ends.
    Carpeta carpeta("lote");
    // A quote file with an impossible medical extra premium, and a good one, for the column "abrir".
    const Ejecucion guardada = Ejecutar({"cotizar", "--nombre", "Eva", "--edad", "35", "--fuma", "no", "--numero-agente", "7",
                                         "--suma-asegurada", "1000000", "--linea", "1,pago=20",
                                         "--guardar", (carpeta.ruta / "buena.cvi").string()});
    ASSERT_EQ(guardada.estado, 0) << guardada.errores;
    // Reads back the file just saved; the bad copy is built from it by one text replacement.
    std::string texto = LeerArchivo(carpeta.ruta / "buena.cvi");
    // The search text is 12 characters long: "0" (3), CRLF (2), "100" (5), CRLF (2). Only its
    // first occurrence becomes "0", CRLF, "-100", CRLF, which is the medical extra premium the
    // "archivo" row expects to see refused.
    texto.replace(texto.find("\"0\"\r\n\"100\"\r\n"), 12, "\"0\"\r\n\"-100\"\r\n");
    EscribirArchivo(carpeta.ruta / "mala.cvi", texto);

    // One batch row: its id, the cells it changes from the base, and either the expected message
    // or, when priced, the ages expected in the output.
    struct Renglon {
        std::string id;
        std::map<std::string, std::string> celdas;  // beside the prospect's
        std::string mensaje;                        // empty: priced
        std::string edad = {}, edadCalculo = {};    // when priced
    };
    // Worked ages for the priced rows. "mujer": 35 - 2 (non-smoker) - 3 (woman) = 30. "joven": 16
    // - 5 = 11, raised to the floor of 15. "por-fecha": born 15/06/1990 and priced on 10/06/2025,
    // so 34 because the birthday is five days away, and 34 - 2 = 32 for a man. "dos-lineas":
    // product 8 takes no discount, so 30 and 35 are joined as "30+35".
    const std::vector<Renglon> renglones = {
        {"edad-palabra", {{"edad", "35 años"}}, kEdad},
        {"edad-letra", {{"edad", "3O"}}, kEdad},
        {"edad-negativa", {{"edad", "-35"}}, kEdad},
        // A NUL is no text at all: the row is unreadable, before any value is looked at.
        {"edad-nul", {{"edad", std::string("3\0" "5", 3)}}, "La columna \"edad\" contiene un carácter nulo."},
        {"edad-ancha", {{"edad", "３５"}}, kEdad},
        {"edad-71", {{"edad", "71"}}, "La Edad Máxima de aceptación  es de 70 de años."},
        {"medica", {{"extraprima_medica", "-100"}}, kMedica},
        {"ocupacional", {{"extraprima_ocupacional", "-1000"}}, kOcupacional},
        {"interes", {{"tasa_interes", "1000"}}, kInteres},
        {"aportaciones", {{"aportaciones", "abc"}, {"monto_aportacion", "5000"}},
         "El No. Aportaciones debe ser un número entero de 0 en adelante."},
        {"monto", {{"aportaciones", "5"}, {"monto_aportacion", "-5000"}}, "El Monto de la Aportacion debe ser un número de 0 en adelante."},
        {"tutor", {{"edad", "10"}, {"edad_tutor", "x"}, {"producto", "6"}, {"plazo_pago", ""}, {"edad_alcanzada", "22"}},
         "La Edad del Padre o Tutor debe ser un número entero de años"},
        {"menor", {{"edad", "40"}, {"edad_menor", "-3"}, {"producto", "6"}, {"plazo_pago", ""}, {"edad_alcanzada", "22"}},
         "La Edad del Menor debe ser un número entero de años"},
        {"archivo", {{"abrir", (carpeta.ruta / "mala.cvi").string()}, {"producto", ""}, {"plazo_pago", ""}},
         "No se pudo abrir la cotización mala.cvi: la Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma "
         "como 100)."},
        // Priced, with the age the window used and each line's rating age: 2 years off for a
        // non-smoker and 3 for a woman on the products that take the discounts (not product 8),
        // never below 15.
        {"mujer", {}, "", "35", "30"},
        {"hombre-fumador", {{"sexo", "M"}, {"fuma", "si"}}, "", "35", "35"},
        {"joven", {{"edad", "16"}}, "", "16", "15"},
        {"por-fecha", {{"edad", ""}, {"fecha_nacimiento", "15/06/1990"}, {"sexo", "M"}}, "", "34", "32"},
        {"dos-lineas", {{"participacion", "50"}, {"producto_2", "8"}, {"plazo_pago_2", "1"}, {"participacion_2", "50"}}, "",
         "35", "30+35"},
        {"archivo-bueno", {{"abrir", (carpeta.ruta / "buena.cvi").string()}, {"producto", ""}, {"plazo_pago", ""}}, "", "35",
         "30"},
    };
    // The header order for the written CSV. Every row has all these columns, even when most of
    // them are empty.
    const std::vector<std::string> columnas = {"id",           "nombre",       "edad",          "fecha_nacimiento", "sexo",
                                               "fuma",         "numero_agente", "suma_asegurada", "extraprima_medica",
                                               "extraprima_ocupacional", "tasa_interes", "aportaciones", "monto_aportacion",
                                               "edad_tutor",   "abrir",        "producto",      "plazo_pago",       "edad_menor",
                                               "edad_alcanzada", "participacion", "producto_2", "plazo_pago_2",
                                               "participacion_2"};
    // The cells every row starts from: product 1 paid over 20 years on the baseline prospect.
    const std::map<std::string, std::string> base = {{"nombre", "Ana"},   {"edad", "35"},           {"sexo", "F"},
                                                     {"fuma", "no"},      {"numero_agente", "7"},   {"suma_asegurada", "1000000"},
                                                     {"producto", "1"},   {"plazo_pago", "20"}};
    // The header is joined with commas and ends with CRLF, as the data rows do.
    std::string csv;
    for (size_t i = 0; i < columnas.size(); ++i) csv += (i ? "," : "") + columnas[i];
    csv += "\r\n";
    for (const Renglon& r : renglones) {
        // The copy of the base gets the row's id and its overrides. An override with an empty
        // value blanks a base cell, as the "archivo" rows do with the product.
        auto celdas = base;
        celdas["id"] = r.id;
        for (const auto& [k, v] : r.celdas) celdas[k] = v;
        for (size_t i = 0; i < columnas.size(); ++i) {
            // operator[] on the non-const copy inserts an empty value for a column the row never
            // set, so that cell is written empty.
            const std::string& v = celdas[columnas[i]];
            // Only values that contain a comma are quoted. The NUL in "edad-nul" goes into the CSV
            // unchanged, because std::string holds it.
            csv += (i ? "," : "") + (v.find(',') != std::string::npos ? "\"" + v + "\"" : v);
        }
        csv += "\r\n";
    }
    const fs::path salida = carpeta.ruta / "resultados.csv";
    // The CSV text is handed to the run with "-" as the batch source. The fixed --fecha makes the
    // age derived from fecha_nacimiento reproducible.
    const Ejecucion e = Ejecutar({"lote", "-", "--salida", salida.string(), "--fecha", "10/06/2025"}, csv);
    // The batch as a whole exits 0 even though many of its rows are refused; each refusal is
    // reported in that row's own columns.
    ASSERT_EQ(e.estado, 0) << e.errores;
    const auto filas = LeerCsvTexto(LeerArchivo(salida));
    // One output row for each input row, plus the header.
    ASSERT_EQ(filas.size(), renglones.size() + 1);
    const auto col = Posiciones(filas[0]);
    // Without these two columns the age checks below would throw from at(), so their presence is
    // asserted first.
    ASSERT_TRUE(col.count("edad") && col.count("edad_calculo"));
    // The money columns: a priced row must fill every one of them, and a refused row must leave
    // all of them empty.
    const std::vector<std::string> cifras = {"suma_asegurada", "prima_neta", "prima_total", "primer_recibo", "subsecuentes",
                                             "anual_primer_recibo", "mensual_subsecuentes"};
    for (size_t i = 0; i < renglones.size(); ++i) {
        const Renglon& r = renglones[i];
        const auto& f = filas[i + 1];
        SCOPED_TRACE(r.id);
        // Each output row is as wide as the header, so every at() index below is in range.
        ASSERT_EQ(f.size(), filas[0].size());
        EXPECT_EQ(f[col.at("id")], r.id);
        if (r.mensaje.empty()) {
            EXPECT_EQ(f[col.at("estado")], "ok") << f[col.at("mensaje")];
            EXPECT_EQ(f[col.at("edad")], r.edad);
            EXPECT_EQ(f[col.at("edad_calculo")], r.edadCalculo);
            for (const auto& c : cifras) EXPECT_FALSE(f[col.at(c)].empty()) << c;
        } else {
            // An unreadable row, whose message starts "La columna", has state "error"; a readable
            // row with a refused value has "rechazada".
            EXPECT_EQ(f[col.at("estado")], r.mensaje.starts_with("La columna") ? "error" : "rechazada");
            EXPECT_EQ(f[col.at("mensaje")], r.mensaje);
            // A refused row carries no figure, nor an age it did not price.
            for (const auto& c : cifras) EXPECT_EQ(f[col.at(c)], "") << c;
            EXPECT_EQ(f[col.at("edad")], "");
            EXPECT_EQ(f[col.at("edad_calculo")], "");
        }
    }
}

// ---------------------------------------------------------------- quote files through the program

TEST(ValoresArchivo, UnArchivoImposibleAbiertoPorElProgramaNoEscribeNada) {
    // Holds the good saved file, the tampered copy, and any file a run writes by mistake.
    Carpeta carpeta("archivo");
    const fs::path buena = carpeta.ruta / "buena.cvi";
    // Saves a valid quote with the BIT rider. Each case then changes one value of it.
    const Ejecucion guardada = Ejecutar({"cotizar", "--nombre", "Eva", "--edad", "35", "--fuma", "no", "--numero-agente", "7",
                                         "--suma-asegurada", "1000000", "--linea", "1,pago=20,beneficios=BIT", "--guardar",
                                         buena.string()});
    ASSERT_EQ(guardada.estado, 0) << guardada.errores;
    // Kept const; every case edits its own copy, so the cases never build on each other's changes.
    const std::string texto = LeerArchivo(buena);
    struct Caso {
        std::string buscar, poner, mensaje;
    };
    const Caso casos[] = {
        {"\"EVA\"\r\n\"35\"", "\"EVA\"\r\n\"-5\"", "la Edad debe ser un número entero de años, de 0 a 70"},
        {"\"0\"\r\n\"100\"", "\"0\"\r\n\"-100\"", "la Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)"},
        {"\"1\"\r\n20\r\n0\r\n20", "\"1\"\r\n-20\r\n0\r\n20",
         "la línea 1: los plazos de pago 20 y de seguro -20 no son plazos del producto Temporal Veralta (pago/seguro: 1/1, "
         "5/5, 10/10, 15/15, 20/20, 60/60, 65/65)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        std::string malo = texto;
        // Asserting the find first keeps replace from running with npos when the saved format does
        // not contain the pattern.
        const size_t i = malo.find(c.buscar);
        ASSERT_NE(i, std::string::npos);
        malo.replace(i, c.buscar.size(), c.poner);
        const fs::path mala = carpeta.ruta / "mala.cvi";
        // mala.cvi is overwritten for each case, so the folder always holds exactly two files
        // before a run.
        EscribirArchivo(mala, malo);
        // Opening the file must be refused the same way whether the command quotes or prices
        // rates.
        for (const char* orden : {"cotizar", "tarifa"}) {
            const Ejecucion e = Ejecutar({orden, "--abrir", mala.string(), "--numero-agente", "7", "--guardar",
                                         (carpeta.ruta / "nueva.cvi").string(), "--pdf", (carpeta.ruta / "p.pdf").string()});
            EXPECT_EQ(e.estado, 3) << e.errores;
            // The whole error text is compared: the prefix, the file's base name, the message, the
            // final period and the newline.
            EXPECT_EQ(e.errores, "Validación: No se pudo abrir la cotización mala.cvi: " + c.mensaje + ".\n");
            EXPECT_EQ(e.salida, "");
            // Neither nueva.cvi nor p.pdf may appear, even though both were asked for.
            EXPECT_EQ(carpeta.Archivos(), (std::vector<std::string>{"buena.cvi", "mala.cvi"}));
        }
    }
}

// ---------------------------------------------------------------- every quote the window makes

// Every product, every term pair it offers, ages from a child to the oldest, the increments and
// the riders the window enables: each quote the window calculates is saved and must pass the
// checks of a file opened again, value by value.
TEST(ValoresArchivo, CadaCotizacionQueLaVentanaCalculaSeVuelveAAbrir) {
    // The runs here save nothing to disk, so the shared temp directory is enough for the catalog
    // and the driver.
    const fs::path carpeta = fs::temp_directory_path();
    auto catalogo = cv::cli::AbrirCatalogo(CV_BASE_MUESTRA, carpeta);
    // A fixed date makes every quote reproducible.
    cv::cli::Conductor c(catalogo, cv::Fecha{2025, 6, 15}, carpeta);
    const auto& productos = *catalogo->tablaProductos;
    const size_t id = *productos.Posicion("Id");
    // Counts, per product, the quotes that were saved and checked. It is compared against zero at
    // the end.
    std::map<std::string, int> revisadas;
    for (size_t i = 0; i < productos.NumFilas(); ++i) {
        const std::string producto = productos.Fila(i)[id].ComoTexto();
        // The ages run from a newborn to the highest accepted age, with the 17/18 step in between.
        for (const char* edad : {"0", "10", "17", "18", "35", "55", "60", "70"}) {
            const cv::cli::OfertaProducto oferta = c.Oferta(producto, edad);
            // Variants of a line: bare, each increment, each rider alone, BIT with MA; the
            // educational product by the attained age of 22.
            std::vector<cv::cli::PeticionLinea> lineas;
            for (const auto& plazo : oferta.plazos) {
                cv::cli::PeticionLinea l;
                l.producto = producto;
                // For product 6 the line is set by an attained age of 22, not by a term pair. When
                // the prospect is over 18, a minor's age of 5 is added.
                if (producto == "6") {
                    l.edadAlcanzada = "22";
                    if (std::stoi(edad) > 18) l.edadMenor = "5";
                } else {
                    l.pago = plazo.pago;
                    l.seguro = plazo.seguro;
                }
                lineas.push_back(l);
                // One variant for each increment this term pair offers.
                for (const auto& inc : plazo.incrementos) {
                    auto x = l;
                    x.incremento = inc;
                    lineas.push_back(x);
                }
                // One variant for each rider the product offers, each given alone.
                for (const auto& b : oferta.beneficios) {
                    auto x = l;
                    x.beneficios = {b};
                    lineas.push_back(x);
                }
                // The BIT-with-MA pair is added whether or not the product offers both; if the
                // window refuses it, that variant is skipped below.
                auto x = l;
                x.beneficios = {"BIT", "MA"};
                lineas.push_back(x);
                // Product 6 takes no term from the pair, so a second pass would only repeat the
                // same variants.
                if (producto == "6") break;
            }
            for (const auto& l : lineas) {
                // The prospect is the same for every variant: a non-smoker with a sum of 500,000
                // and a guardian aged 40. Only the line and the age change.
                cv::cli::Peticion p;
                p.nombre = "Prueba";
                p.edad = edad;
                p.fuma = "No";
                p.numeroAgente = "7";
                p.edadTutor = "40";
                p.sumaAsegurada = "500000";
                p.lineas = {l};
                // Only quotes the window accepts are checked. A refusal skips the variant without
                // counting it.
                try {
                    c.Cotizar(p, false);
                } catch (const cv::cli::Rechazo&) {
                    continue;  // the window refused it: nothing to save
                }
                // The quote is written from the window's state and its lines, then read back, so
                // the check sees what a reopened file would hold.
                const std::string archivo = cv::cotizacion::EscribirCotizacion(c.Ventana(), c.Lineas());
                const auto leida = cv::cotizacion::LeerCotizacion(archivo);
                std::string beneficios;
                for (const auto& b : l.beneficios) beneficios += b + " ";
                // A failure names the product, the age and each line option; options the variant
                // did not set are shown as "-".
                EXPECT_NO_THROW(cv::cotizacion::RevisarCotizacionLeida(leida, catalogo.get()))
                    << "producto " << producto << " edad " << edad << " pago " << l.pago.value_or("-") << " seguro "
                    << l.seguro.value_or("-") << " incremento " << l.incremento.value_or("-") << " beneficios " << beneficios;
                ++revisadas[producto];
            }
        }
    }
    // Each product gave quotes to check.
    for (size_t i = 0; i < productos.NumFilas(); ++i) EXPECT_GT(revisadas[productos.Fila(i)[id].ComoTexto()], 0);
}

}  // namespace
}  // namespace prueba_cli
