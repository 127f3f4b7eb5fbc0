// What the command line reads and writes when the disk or the input is not what it should be:
// results that cannot be written (a full disk, a read-only folder) are said with status 1 and
// stop the batch where they failed; a quote file is read only when it is a regular file of a
// quote's size; a batch row longer than any quote, a column given twice and a text that is not
// UTF-8 are refused with a message; a quote that cannot be saved is a failed file. Nothing is
// left half-written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "apoyo_cli.h"

namespace fs = std::filesystem;

namespace prueba_cli {
namespace {

const std::vector<std::string> kCotizacion = {"cotizar", "--nombre", "Ana", "--edad", "35", "--fuma", "no", "--numero-agente", "7",
                                              "--suma-asegurada", "1,000,000.00", "--linea", "1,pago=20", "--fecha", "11/12/2026"};

std::vector<std::string> Con(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A folder of the test's own, removed at the end.
class Carpeta {
public:
    explicit Carpeta(const std::string& nombre)
        : ruta_(fs::temp_directory_path() / ("cv_cli_" + std::to_string(::getpid()) + "_" + nombre)) {
        fs::remove_all(ruta_);
        fs::create_directories(ruta_);
    }
    ~Carpeta() {
        std::error_code ec;
        fs::permissions(ruta_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(ruta_, ec);
    }
    const fs::path& Ruta() const { return ruta_; }
    size_t Entradas() const { return static_cast<size_t>(std::distance(fs::directory_iterator(ruta_), fs::directory_iterator())); }

private:
    fs::path ruta_;
};

// A batch of `n` valid rows.
std::string Lote(int n) {
    std::string t = "id,nombre,edad,fuma,numero_agente,suma_asegurada,producto,plazo_pago\n";
    for (int i = 1; i <= n; ++i) t += std::to_string(i) + ",Ana " + std::to_string(i) + ",35,no,7,1000000,1,20\n";
    return t;
}

// No file of the program may grow past `kb` kilobytes: a disk that fills while it writes.
std::string Lleno(int kb) { return "trap '' XFSZ; ulimit -f " + std::to_string(kb) + "; exec"; }

size_t Renglones(const std::string& t) { return static_cast<size_t>(std::count(t.begin(), t.end(), '\n')); }

TEST(SalidaFallida, CadaOrdenLoDiceConEstadoUno) {
    const std::string lote = Lote(3);
    struct Caso {
        std::vector<std::string> orden;
        std::string entrada;
    };
    const Caso casos[] = {
        {kCotizacion, ""},
        {Con(kCotizacion, {"--formato", "json"}), ""},
        {Con(kCotizacion, {"--formato", "csv"}), ""},
        {{"tarifa", "--nombre", "T", "--edad", "40", "--fuma", "no", "--numero-agente", "7", "--suma-asegurada", "1000000",
          "--linea", "1,pago=20", "--edad-inicial", "20", "--edad-final", "25", "--formato", "csv"},
         ""},
        {{"catalogo"}, ""},
        {{"catalogo", "--formato", "json"}, ""},
        {{"lote", "-"}, lote},
        {{"lote", "-", "--formato", "json"}, lote},
        {{"ayuda"}, ""},
        {{"cotizar", "--help"}, ""},
    };
    int probadas = 0, dichas = 0;
    for (const auto& c : casos) {
        std::string nombre;
        for (const auto& a : c.orden) nombre += a + " ";
        SCOPED_TRACE(nombre);
        ++probadas;
        // Without room for a byte, and with room for only part of the output.
        const Ejecucion sinLugar = EjecutarHacia("", c.orden, "/dev/full", c.entrada);
        EXPECT_EQ(sinLugar.estado, 1);
        EXPECT_NE(sinLugar.errores.find("no queda espacio en el disco"), std::string::npos) << sinLugar.errores;
        EXPECT_EQ(Renglones(sinLugar.errores), 1u) << sinLugar.errores;  // said once
        dichas += sinLugar.estado == 1 && sinLugar.errores.find("No se pudo escribir") != std::string::npos;
    }
    EXPECT_EQ(probadas, 10);
    EXPECT_EQ(dichas, 10);
}

TEST(SalidaFallida, UnDiscoLlenoDetieneElLoteEnElRenglonQueNoSeEscribio) {
    Carpeta c("lote_lleno");
    const fs::path salida = c.Ruta() / "resultados.csv";
    const Ejecucion e = EjecutarHacia(Lleno(16), {"lote", "-", "--fecha", "11/12/2026"}, salida.string(), Lote(201));
    EXPECT_EQ(e.estado, 1);
    // The row that did not fit is named, and every row before it is whole in the file.
    const std::string antes = "No se pudo escribir el resultado del lote en la salida estándar (renglón ";
    ASSERT_TRUE(e.errores.starts_with(antes)) << e.errores;
    const size_t renglon = std::stoul(e.errores.substr(antes.size()));
    EXPECT_GT(renglon, 1u);
    EXPECT_LT(renglon, 201u);
    EXPECT_NE(e.errores.find("): el archivo pasa del tamaño que se permite escribir; el lote se detuvo."), std::string::npos)
        << e.errores;
    const auto filas = LeerCsvTexto(LeerArchivo(salida));
    EXPECT_GE(filas.size(), renglon);  // header and the rows before it (and a cut part of the failed one)
    for (size_t i = 1; i < renglon; ++i) {
        ASSERT_EQ(filas[i].size(), filas[0].size()) << i;
        EXPECT_EQ(filas[i][0], std::to_string(i));
        EXPECT_EQ(filas[i][1], "ok");
    }
}

TEST(SalidaFallida, ConSalidaNoQuedaNadaAMedias) {
    Carpeta c("salida");
    const fs::path res = c.Ruta() / "res.csv";
    EscribirArchivo(res, "anterior\n");
    struct Caso {
        const char* nombre;
        std::string antes;  // a disk limit
        std::string entrada;
        int estado;
        std::string dice;
    };
    const Caso casos[] = {
        {"disco lleno", Lleno(16), Lote(201), 1,
         "No se pudo escribir el resultado del lote en " + res.string() + " (renglón "},
        {"comillas sin cerrar", "", Lote(3) + "4,\"Ana,35,no,7,1000000,1,20\n", 2, "Línea 5: falta cerrar unas comillas."},
        {"renglón de más de 64 KiB", "", Lote(3) + "4," + std::string(70000, 'x') + ",35,no,7,1000000,1,20\n", 2,
         "Línea 5: el renglón pasa de 65,536 bytes"},
        {"columna repetida", "", "id,edad,nombre,edad\n1,35,Ana,35\n", 2, "La columna \"edad\" está dos veces en el encabezado."},
        {"encabezado que no es UTF-8", "", "id,nombre,\xE9\x64\x61\x64\n1,Ana,35\n", 2,
         "El encabezado no es texto UTF-8 (el byte 0xE9 en la posición 1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Ejecucion e = EjecutarHacia(caso.antes, {"lote", "-", "--salida", res.string(), "--fecha", "11/12/2026"},
                                          "/dev/null", caso.entrada);
        EXPECT_EQ(e.estado, caso.estado) << e.errores;
        EXPECT_NE(e.errores.find(caso.dice), std::string::npos) << e.errores;
        EXPECT_EQ(LeerArchivo(res), "anterior\n");
        EXPECT_EQ(c.Entradas(), 1u);  // no res.csv.tmp
    }
    // A folder the program may not write in: another user's for root, whom permissions do not stop.
    const fs::path lectura = c.Ruta() / "lectura";
    fs::create_directories(lectura);
    fs::permissions(c.Ruta(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
    std::string antes;
    if (::geteuid() == 0) {
        antes = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        if (std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups " + Citar(CV_PROGRAMA) + " ayuda > /dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "the unprivileged user cannot reach the program in this folder";
    } else {
        fs::permissions(lectura, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
    }
    const Ejecucion e = EjecutarHacia(antes, {"lote", "-", "--salida", (lectura / "r.csv").string()}, "/dev/null", Lote(2));
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.errores, "No se puede escribir " + (lectura / "r.csv").string() + ": permiso denegado.\n");
    EXPECT_TRUE(fs::is_empty(lectura));
}

TEST(SalidaFallida, UnPdfQueNoCupoNoQuedaComoSiEstuvieraCompleto) {
    Carpeta c("pdf_lleno");
    const fs::path pdf = c.Ruta() / "propuesta.pdf";
    for (const auto& orden :
         {Con(kCotizacion, {"--pdf", pdf.string()}),
          std::vector<std::string>{"tarifa", "--nombre", "T", "--edad", "40", "--fuma", "no", "--numero-agente", "7",
                                   "--suma-asegurada", "1000000", "--linea", "1,pago=20", "--pdf", pdf.string()}}) {
        SCOPED_TRACE(orden[0]);
        // Qt's PDF writer goes on past the failed writes and ends "well".
        const Ejecucion e = EjecutarHacia(Lleno(8), orden, "/dev/null");  // a PDF takes some 25 KB and more
        EXPECT_EQ(e.estado, 1);
        EXPECT_NE(e.errores.find("el archivo " + pdf.string() + " quedó incompleto"), std::string::npos) << e.errores;
        EXPECT_EQ(c.Entradas(), 0u);  // neither the PDF nor its partial file
    }
}

// Memory that runs out part-way (the address space bounded with ulimit -v, at sizes between what
// the program needs to start and what it needs to finish): whatever fails, the program says so in
// Spanish with status 1 and leaves neither a partial PDF nor a temporary results file. Qt's PDF
// writer runs out first in its last step, whose painter would try again when destroyed.
TEST(SalidaFallida, SinMemoriaNoAbortaNiDejaArchivosAMedias) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit here";
#else
    Carpeta c("sin_memoria");
    const fs::path pdf = c.Ruta() / "p.pdf", res = c.Ruta() / "res.csv";
    const std::vector<std::string> tarifa = {"tarifa", "--nombre", "T", "--edad", "40", "--fuma", "no", "--numero-agente", "7",
                                             "--suma-asegurada", "1000000", "--linea", "1,pago=20", "--edad-inicial", "20",
                                             "--edad-final", "60", "--fecha", "11/12/2026"};
    struct Caso {
        std::vector<std::string> orden;
        std::string entrada;
        fs::path archivo;
    };
    const Caso casos[] = {
        {Con(kCotizacion, {"--pdf", pdf.string()}), "", pdf},
        {Con(tarifa, {"--pdf", pdf.string()}), "", pdf},
        {{"lote", "-", "--salida", res.string(), "--fecha", "11/12/2026"}, Lote(20), res},
    };
    int sinMemoria = 0;
    for (const auto& caso : casos) {
        for (int kb = 100000; kb <= 160000; kb += 6000) {
            SCOPED_TRACE(caso.orden[0] + " con " + std::to_string(kb) + " KiB");
            const Ejecucion e = EjecutarHacia("ulimit -v " + std::to_string(kb) + "; exec", caso.orden, "/dev/null", caso.entrada);
            EXPECT_TRUE(e.estado == 0 || e.estado == 1) << e.estado << "\n" << e.errores;
            EXPECT_EQ(e.errores.find("bad_alloc"), std::string::npos) << e.errores;
            EXPECT_EQ(e.errores.find("terminate"), std::string::npos) << e.errores;
            if (e.estado == 1) {
                ++sinMemoria;
                EXPECT_NE(e.errores.find("memoria suficiente"), std::string::npos) << e.errores;
                EXPECT_EQ(c.Entradas(), 0u);  // no partial PDF, no res.csv.tmp
            } else {
                EXPECT_EQ(c.Entradas(), 1u);
            }
            std::error_code ec;
            for (const auto& f : fs::directory_iterator(c.Ruta())) fs::remove(f.path(), ec);
        }
    }
    EXPECT_GT(sinMemoria, 0);  // some limit fell short of what a document needs
#endif
}

TEST(ArchivoDeCotizacion, SoloSeAbreUnArchivoNormalDelTamanoDeUnaCotizacion) {
    Carpeta c("abrir");
    const fs::path buena = c.Ruta() / "buena.cvi";
    ASSERT_EQ(Ejecutar(Con(kCotizacion, {"--guardar", buena.string()})).estado, 0);
    EscribirArchivo(c.Ruta() / "larga.cvi", LeerArchivo(buena) + std::string(70000, '\n'));
    EscribirArchivo(c.Ruta() / "enorme.cvi", LeerArchivo(buena));
    fs::resize_file(c.Ruta() / "enorme.cvi", std::uintmax_t{1} << 30);  // 1 GB, sparse
    ASSERT_EQ(::mkfifo((c.Ruta() / "tuberia.cvi").c_str(), 0600), 0);
    struct Caso {
        fs::path archivo;
        std::string dice;
    };
    const Caso casos[] = {
        {"/dev/zero", "No se pudo abrir la cotización zero: es un dispositivo, no un archivo guardado.\n"},
        {"/dev/urandom", "No se pudo abrir la cotización urandom: es un dispositivo, no un archivo guardado.\n"},
        {c.Ruta() / "tuberia.cvi", "No se pudo abrir la cotización tuberia.cvi: es una tubería, no un archivo guardado.\n"},
        {c.Ruta(), "No se pudo abrir la cotización " + c.Ruta().filename().string() + ": es una carpeta, no un archivo.\n"},
        {c.Ruta() / "enorme.cvi", "No se pudo abrir la cotización enorme.cvi: pasa de 65,536 bytes, más de lo que ocupa "
                                  "cualquier cotización: no es un archivo de cotización.\n"},
        {c.Ruta() / "larga.cvi", "No se pudo abrir la cotización larga.cvi: pasa de 65,536 bytes, más de lo que ocupa "
                                 "cualquier cotización: no es un archivo de cotización.\n"},
        {c.Ruta() / "no.cvi", "No se pudo abrir la cotización no.cvi: el archivo no existe.\n"},
    };
    const fs::path salida = c.Ruta() / "salida.txt";
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.archivo.string());
        // A reader that waits forever fails here instead of hanging the suite.
        const Ejecucion e = EjecutarHacia("timeout 120", {"cotizar", "--abrir", caso.archivo.string(), "--numero-agente", "7"},
                                          salida.string());
        EXPECT_EQ(e.estado, 1);
        EXPECT_EQ(e.errores, caso.dice);
        EXPECT_EQ(LeerArchivo(salida), "");
    }
    // A batch read from a folder is a failed read, not an empty batch.
    const Ejecucion carpeta = Ejecutar({"lote", c.Ruta().string()});
    EXPECT_EQ(carpeta.estado, 1);
    EXPECT_EQ(carpeta.errores, "No se pudo leer el lote en la línea 1: es una carpeta.\n");
    EXPECT_EQ(carpeta.salida, "");
    // In a batch the row that names such a file is that row's error; the others are quoted.
    const Ejecucion l = Ejecutar({"lote", "-", "--fecha", "11/12/2026"},
                                 "id,abrir,numero_agente\n1," + buena.string() + ",7\n2,/dev/zero,7\n3," +
                                     (c.Ruta() / "tuberia.cvi").string() + ",7\n");
    ASSERT_EQ(l.estado, 0) << l.errores;
    const auto filas = LeerCsvTexto(l.salida);
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[1][1], "ok");
    EXPECT_EQ(filas[2][1], "error");
    EXPECT_EQ(filas[2][2], "No se pudo abrir la cotización zero: es un dispositivo, no un archivo guardado.");
    EXPECT_EQ(filas[3][1], "error");
    EXPECT_EQ(filas[3][2], "No se pudo abrir la cotización tuberia.cvi: es una tubería, no un archivo guardado.");
}

TEST(Lote, UnaCeldaDeUnGigabyteSeRechazaSinLlenarLaMemoria) {
    // 1 GB of one cell, made as it is read: the batch stops at 64 KiB.
    const std::string cotizador = Citar(CV_PROGRAMA);
    const std::string orden = "bash -c " + Citar("{ printf 'id,nombre\\n1,'; head -c 1073741824 /dev/zero | tr '\\0' x; } | " +
                                                 cotizador + " lote - > /dev/null 2> " + Citar(fs::temp_directory_path() / "cv_gb.err"));
    const int r = std::system(orden.c_str());
    EXPECT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 2) << r;
    EXPECT_EQ(LeerArchivo(fs::temp_directory_path() / "cv_gb.err"),
              "Línea 2: el renglón pasa de 65,536 bytes, más de lo que ocupa cualquier cotización; el lote se detiene.\n");
    fs::remove(fs::temp_directory_path() / "cv_gb.err");
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    EXPECT_LT(uso.ru_maxrss, 1024L * 1024);  // kilobytes: far below the gigabyte it was offered
}

TEST(Lote, TextosQueNoSonUtf8NiColumnasRepetidas) {
    const std::string encabezado = "id,nombre,edad,fuma,numero_agente,suma_asegurada,producto,plazo_pago\n";
    struct Caso {
        const char* nombre;
        std::string renglon;
        std::string id, estado, mensaje;
    };
    const Caso casos[] = {
        {"válido", "1,José Núñez,35,no,7,1000000,1,20\n", "1", "ok", ""},
        {"Latin-1", "2,Jos\xE9,35,no,7,1000000,1,20\n", "2", "error",
         "La columna \"nombre\" no es texto UTF-8 (el byte 0xE9 en la posición 4 no forma un carácter): guarde el lote como "
         "CSV UTF-8."},
        {"secuencia cortada", "3,Ana\xC3,35,no,7,1000000,1,20\n", "3", "error",
         "La columna \"nombre\" no es texto UTF-8 (el byte 0xC3 en la posición 4"},
        {"sustituto", "4,Ana,35,no,7,1000000,\xED\xA0\x80,20\n", "4", "error", "La columna \"producto\" no es texto UTF-8"},
        {"nulo", std::string("5,An\0a,35,no,7,1000000,1,20\n", 28), "5", "error", "La columna \"nombre\" contiene un carácter nulo."},
        {"id que no es UTF-8", "6\xFF,Ana,35,no,7,1000000,1,20\n", "6\xEF\xBF\xBD", "error", "La columna \"id\" no es texto UTF-8"},
    };
    std::string entrada = encabezado;
    for (const auto& c : casos) entrada += c.renglon;
    for (const char* formato : {"json", "csv"}) {
        SCOPED_TRACE(formato);
        const Ejecucion e = Ejecutar({"lote", "-", "--formato", formato, "--fecha", "11/12/2026"}, entrada);
        ASSERT_EQ(e.estado, 0) << e.errores;
        std::vector<std::vector<std::string>> filas;  // id, estado, mensaje
        if (std::string(formato) == "json") {
            size_t i = 0;
            for (size_t fin; (fin = e.salida.find('\n', i)) != std::string::npos; i = fin + 1) {
                const Json j = LeerJson(e.salida.substr(i, fin - i));  // every line parses
                filas.push_back({j["id"].texto(), j["estado"].texto(), j["mensaje"].texto()});
            }
        } else {
            auto csv = LeerCsvTexto(e.salida);
            ASSERT_FALSE(csv.empty());
            csv.erase(csv.begin());
            for (const auto& f : csv) filas.push_back({f[0], f[1], f[2]});
        }
        ASSERT_EQ(filas.size(), std::size(casos));
        for (size_t k = 0; k < filas.size(); ++k) {
            SCOPED_TRACE(casos[k].nombre);
            EXPECT_EQ(filas[k][0], casos[k].id);
            EXPECT_EQ(filas[k][1], casos[k].estado);
            EXPECT_TRUE(filas[k][2].starts_with(casos[k].mensaje)) << filas[k][2];
        }
    }
    // A header that names a datum twice is refused before any row is quoted.
    struct Encabezado {
        std::string texto, dice;
    };
    const Encabezado encabezados[] = {
        {"id,edad,nombre,edad", "La columna \"edad\" está dos veces en el encabezado.\n"},
        {"id,id,edad", "La columna \"id\" está dos veces en el encabezado.\n"},
        {"id,producto,producto_1", "Las columnas \"producto\" y \"producto_1\" son el mismo dato; el encabezado lleva una.\n"},
        {"id,plazo_pago_2,producto_2, plazo_pago_2 ", "La columna \"plazo_pago_2\" está dos veces en el encabezado.\n"},
    };
    for (const auto& h : encabezados) {
        SCOPED_TRACE(h.texto);
        const Ejecucion e = Ejecutar({"lote", "-"}, h.texto + "\n1,2,3,4\n");
        EXPECT_EQ(e.estado, 2);
        EXPECT_EQ(e.errores, h.dice);
        EXPECT_EQ(e.salida, "");
    }
}

TEST(GuardarCotizacion, UnaQueNoSePuedeGuardarEsUnaFallaDeArchivo) {
    Carpeta c("guardar");
    const fs::path q = c.Ruta() / "q.cvi";
    ASSERT_EQ(Ejecutar(Con(kCotizacion, {"--guardar", q.string()})).estado, 0);
    const std::string antes = LeerArchivo(q);
    struct Caso {
        std::vector<std::string> opciones;
        std::string dice;
    };
    const Caso casos[] = {
        {{"--nombre", "Ωmega", "--guardar", q.string()},
         "No se puede guardar la cotización q.cvi: el campo \"Nombre\" contiene \"Ω\" (U+03A9), que el archivo no puede "
         "guardar (guarda los caracteres de Europa occidental).\n"},
        {{"--nombre", "Ana 😀", "--agente", "Juan ☃", "--guardar", q.string()},
         "No se puede guardar la cotización q.cvi: el campo \"Nombre\" contiene \"😀\" (U+1F600), que el archivo no puede "
         "guardar (guarda los caracteres de Europa occidental).\n"},
        {{"--nombre", "Ana \"la jefa\"", "--guardar", q.string()},
         "No se puede guardar la cotización q.cvi: el campo \"Nombre\" contiene comillas (\"), que el archivo no puede "
         "guardar.\n"},
        {{"--guardar", (c.Ruta() / "no" / "q.cvi").string()}, "No se pudo guardar la cotización q.cvi: no existe.\n"},
        {{"--guardar", c.Ruta().string()}, "No se pudo guardar la cotización " + c.Ruta().filename().string() + ": es una carpeta.\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.dice);
        const Ejecucion e = Ejecutar(Con(kCotizacion, caso.opciones));
        EXPECT_EQ(e.estado, 1);
        EXPECT_EQ(e.errores, caso.dice);
        EXPECT_EQ(e.salida, "");  // nothing printed for a quote that was not saved
        EXPECT_EQ(LeerArchivo(q), antes);
        EXPECT_EQ(c.Entradas(), 1u);
    }
}

TEST(Escritorio, AyudaYUnMensajeSinPantalla) {
    const std::string programa = Citar(CV_ESCRITORIO);
    const fs::path err = fs::temp_directory_path() / ("cv_escritorio_" + std::to_string(::getpid()));
    int r = std::system((programa + " --help > " + Citar(err.string()) + " 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 0) << r;
    const std::string ayuda = LeerArchivo(err);
    EXPECT_TRUE(ayuda.starts_with("Uso: cotizador [--probar-arranque]")) << ayuda;
    // No display: Qt's own abort (status 134, in English) becomes our message and status 1.
    r = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=" +
                     Citar(fs::temp_directory_path().string()) + " " + programa + " --probar-arranque > " +
                     Citar(err.string()) + " 2>&1")
                        .c_str());
    EXPECT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 1) << r;
    const std::string dice = LeerArchivo(err);
    EXPECT_TRUE(dice.starts_with("cotizador: no se puede abrir la pantalla (DISPLAY=sin definir, WAYLAND_DISPLAY=sin "
                                 "definir, QT_QPA_PLATFORM=sin definir). El programa de escritorio necesita una sesión "
                                 "gráfica; sin ella, cotizador-cli hace las cotizaciones (man cotizador-cli)."))
        << dice;
    fs::remove(err);
}

}  // namespace
}  // namespace prueba_cli
