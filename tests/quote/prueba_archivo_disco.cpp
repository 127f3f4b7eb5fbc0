// The quote file on disk: only a regular file of a quote's size is read (a device, a pipe or a
// huge file never is), a text the file's code page cannot hold is refused naming its
// characters, and a save keeps a symbolic link and the file's permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "apoyo.h"
#include "quote/archivo.h"

namespace prueba_app {
namespace {

namespace fs = std::filesystem;
using cv::cotizacion::ArchivoCotizacion;
using cv::cotizacion::FlujoLineas;

// Reads the whole file as raw bytes for exact comparison.
std::string Leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// f is declared before a, so it exists when a takes it by reference.
struct ConArchivo : Sesion {
    FlujoLineas f{w};
    ArchivoCotizacion a{w, f};
    // Fills in one Temporal line at index 1. The currency is chosen so the file passes the checks
    // made on opening.
    void UnaLinea(const std::string& nombre = "ANA") {
        Nombre(nombre);
        Edad("35");
        w.comFuma.MostrarTexto("No");
        w.comMoneda.MostrarTexto("Pesos");
        w.FijarSumaAsegurada("1,000,000.00");
        cv::LineaCotizacion l;
        l.Producto = "1";
        l.PlazoSeguro = l.PlazoPago = 20;
        l.Participacion = 100;
        l.TipoPlan = "Temporal";
        f.tabla.LineasCotizacion[1] = l;
        f.tabla.NumLineasCotizacion = 1;
    }
};

TEST(ArchivoEnDisco, SoloSeLeeUnArchivoNormalDelTamanoDeUnaCotizacion) {
    ConArchivo s;
    s.UnaLinea();
    const fs::path carpeta = s.carpeta.Ruta();
    ASSERT_TRUE(s.a.Guardar(carpeta / "buena.cvi"));
    const std::string buena = Leer(carpeta / "buena.cvi");
    // Blank lines after the last value are read over: the limit itself is a quote.
    std::ofstream(carpeta / "justa.cvi", std::ios::binary)
        << buena << std::string(cv::cotizacion::kMaximoArchivoCotizacion - buena.size(), '\n');
    ASSERT_EQ(fs::file_size(carpeta / "justa.cvi"), 65536u);
    // One byte over the limit, so this file is refused.
    std::ofstream(carpeta / "larga.cvi", std::ios::binary) << buena << std::string(65537 - buena.size(), '\n');
    // After the resize, this sparse file gets the same size message as the 65,537-byte one.
    std::ofstream(carpeta / "enorme.cvi", std::ios::binary) << buena;
    fs::resize_file(carpeta / "enorme.cvi", std::uintmax_t{1} << 30);  // 1 GB, sparse
    // A named pipe with mode 0600, which gets its own refusal message.
    ASSERT_EQ(::mkfifo((carpeta / "tuberia.cvi").c_str(), 0600), 0);
    fs::create_directory(carpeta / "carpeta.cvi");
    fs::create_symlink(carpeta / "buena.cvi", carpeta / "enlace.cvi");
    // The link is followed, so this file gets the device message, while the link to the good file
    // opens.
    fs::create_symlink("/dev/zero", carpeta / "ceros.cvi");

    struct Caso {
        fs::path archivo;
        const char* dice;  // nullptr: opened
    };
    const Caso casos[] = {
        {carpeta / "buena.cvi", nullptr},
        {carpeta / "justa.cvi", nullptr},
        {carpeta / "enlace.cvi", nullptr},
        {carpeta / "larga.cvi", ": pasa de 65,536 bytes, más de lo que ocupa cualquier cotización: no es un archivo de cotización."},
        {carpeta / "enorme.cvi", ": pasa de 65,536 bytes, más de lo que ocupa cualquier cotización: no es un archivo de cotización."},
        {"/dev/zero", ": es un dispositivo, no un archivo guardado."},
        {carpeta / "ceros.cvi", ": es un dispositivo, no un archivo guardado."},
        {carpeta / "tuberia.cvi", ": es una tubería, no un archivo guardado."},
        {carpeta / "carpeta.cvi", ": es una carpeta, no un archivo."},
        {carpeta / "no_existe.cvi", ": el archivo no existe."},
    };
    // Counting both outcomes confirms that the three good files really opened and that all seven
    // others were refused.
    int abiertos = 0, rechazados = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo.string());
        ConArchivo t;
        t.Nombre("PROSPECTO ANTERIOR");
        t.guion.mensajes.clear();
        const bool abierto = t.a.Abrir(c.archivo);
        if (!c.dice) {
            // On an unexpected refusal, prints the first message to show why.
            EXPECT_TRUE(abierto) << (t.guion.mensajes.empty() ? "" : t.guion.mensajes[0].texto);
            EXPECT_EQ(t.w.txtNombre.texto, "ANA");
            EXPECT_EQ(t.f.tabla.NumLineasCotizacion, 1);
            abiertos += abierto;
            continue;
        }
        EXPECT_FALSE(abierto);
        ASSERT_EQ(t.guion.mensajes.size(), 1u);
        EXPECT_EQ(t.guion.mensajes[0].titulo, "Validación");
        // The message is a fixed prefix, then the file's name without its folder, then the reason.
        // For /dev/zero the name is "zero".
        EXPECT_EQ(t.guion.mensajes[0].texto, "No se pudo abrir la cotización " + c.archivo.filename().string() + c.dice)
            << t.guion.mensajes[0].texto;
        EXPECT_EQ(t.w.txtNombre.texto, "PROSPECTO ANTERIOR");
        EXPECT_EQ(t.f.tabla.NumLineasCotizacion, 0);
        EXPECT_TRUE(t.a.ruta.empty());
        rechazados += !abierto;
    }
    EXPECT_EQ(abiertos, 3);
    EXPECT_EQ(rechazados, 7);
}

TEST(ArchivoEnDisco, UnTextoQueElArchivoNoGuardaSeRechazaNombrandoSusCaracteres) {
    struct Caso {
        std::string nombre, agente;
        const char* dice;  // nullptr: saved, and read back as it was
    };
    // Accepted texts must read back unchanged. Refused ones must name the field and each offending
    // character once, with its code point, in order of appearance.
    const Caso casos[] = {
        {"JOSÉ NÚÑEZ ÇÅØ", "", nullptr},
        {"Œ € ‰ ™ „ …", "VERALTA,S.A.B.", nullptr},  // the code page's own letters beyond Latin-1
        {"ΩMEGA", "", "el campo \"Nombre\" contiene \"Ω\" (U+03A9), que el archivo no puede guardar"},
        {"ANA 😀", "", "el campo \"Nombre\" contiene \"😀\" (U+1F600), que"},
        {"☃ Y ☃", "", "el campo \"Nombre\" contiene \"☃\" (U+2603), que"},  // each character once
        {"ŁÓDŹ", "", "el campo \"Nombre\" contiene \"Ł\" (U+0141), \"Ź\" (U+0179), que"},
        {"MAL\xFF", "", "el campo \"Nombre\" contiene el byte 0xFF, que"},
        {"ANA", "AGENTE 中", "el campo \"Agente\" contiene \"中\" (U+4E2D), que"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre + " / " + c.agente);
        ConArchivo s;
        s.UnaLinea();
        const fs::path archivo = s.carpeta.Ruta() / "c.cvi";
        // This first good save makes the file whose bytes must survive the refused save.
        ASSERT_TRUE(s.a.Guardar(archivo));
        const std::string antes = Leer(archivo);
        s.w.txtNombre.texto = c.nombre;
        s.w.txtAgente.texto = c.agente;
        s.guion.mensajes.clear();
        const bool guardado = s.a.Guardar(archivo);
        if (!c.dice) {
            EXPECT_TRUE(guardado);
            EXPECT_TRUE(s.guion.mensajes.empty());
            ConArchivo t;
            ASSERT_TRUE(t.a.Abrir(archivo));
            EXPECT_EQ(t.w.txtNombre.texto, c.nombre);
            EXPECT_EQ(t.w.txtAgente.texto, c.agente);
            continue;
        }
        EXPECT_FALSE(guardado);
        ASSERT_EQ(s.guion.mensajes.size(), 1u);
        // Only the message's start is fixed, up to the part these cases vary on.
        EXPECT_TRUE(s.guion.mensajes[0].texto.starts_with("No se puede guardar la cotización c.cvi: " + std::string(c.dice)))
            << s.guion.mensajes[0].texto;
        EXPECT_EQ(Leer(archivo), antes);  // never "?" in place of what was typed
        // The refused save leaves no .tmp file beside the quote.
        EXPECT_FALSE(fs::exists(archivo.string() + ".tmp"));
    }
}

TEST(ArchivoEnDisco, GuardarPorUnEnlaceConservaElEnlaceYLosPermisos) {
    ConArchivo s;
    s.UnaLinea();
    const fs::path c = s.carpeta.Ruta();
    fs::create_directory(c / "real");
    const fs::path real = c / "real" / "q.cvi";
    ASSERT_TRUE(s.a.Guardar(real));
    // Narrows the file to owner read and write, so the checks below can see those permissions kept
    // after saving through links.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    fs::create_symlink("real/q.cvi", c / "uno.cvi");  // relative, and a link to that link
    fs::create_symlink(c / "uno.cvi", c / "dos.cvi");
    // A dangling link: saving through it creates its target, resolved against the link's folder.
    fs::create_symlink("real/nueva.cvi", c / "colgante.cvi");  // its file does not exist yet
    ASSERT_TRUE(s.a.Guardar(c / "otro.cvi"));
    // Gives the plain file mode 0640 so its own save must keep group read.
    fs::permissions(c / "otro.cvi", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);

    struct Caso {
        fs::path guardado, archivo;
        fs::perms permisos;
    };
    const auto privado = fs::perms::owner_read | fs::perms::owner_write;
    // Each case gives the path saved to, the file that must receive the text, and the mode that
    // file must keep.
    const Caso casos[] = {
        {c / "uno.cvi", real, privado},
        {c / "dos.cvi", real, privado},
        {c / "otro.cvi", c / "otro.cvi", privado | fs::perms::group_read},
        {c / "colgante.cvi", c / "real" / "nueva.cvi", fs::perms::unknown},  // a new file: the usual permissions
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.guardado.string());
        // A different name for each save proves the expected file got this save and not an earlier
        // one.
        s.w.txtNombre.texto = "NOMBRE " + std::to_string(++n);
        ASSERT_TRUE(s.a.Guardar(caso.guardado));
        EXPECT_NE(Leer(caso.archivo).find("\"NOMBRE " + std::to_string(n) + "\""), std::string::npos);
        if (caso.archivo != caso.guardado) {
            // The path saved to is still a link, not replaced by a regular file.
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(caso.guardado)));
        }
        if (caso.permisos != fs::perms::unknown) {
            EXPECT_EQ(fs::status(caso.archivo).permissions(), caso.permisos);
        }
        // No temporary file is left next to the real target.
        EXPECT_FALSE(fs::exists(caso.archivo.string() + ".tmp"));
    }
    // The links keep their targets as written, the relative one included.
    EXPECT_EQ(fs::read_symlink(c / "uno.cvi"), "real/q.cvi");
    EXPECT_EQ(fs::read_symlink(c / "dos.cvi"), c / "uno.cvi");
}

}  // namespace
}  // namespace prueba_app
