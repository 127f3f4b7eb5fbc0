/*
 * Parses and runs the catalogue command. LeerOpcionCatalogo is called at each argv position and
 * fills an OrdenCatalogo. RevisarOpcionesCatalogo rejects options that do not go together once all
 * of them are read. EjecutarOrdenCatalogo then dispatches on the chosen action. Listing opens the
 * database through AbrirCatalogo, while the fingerprint, validation and comparison read it through
 * Leer, so out-of-range values reach the checks. The status returned also reflects whether writing
 * the report succeeded.
 */
#include "cli/orden_catalogo.h"

#include <iostream>

#include "cli/comparar.h"
#include "cli/conductor.h"
#include "cli/validar.h"
#include "data/arranque.h"
#include "data/catalogo.h"
#include "data/errores.h"
#include "data/huella.h"

namespace cv::cli {

namespace fs = std::filesystem;

namespace {

// A database as it is, values out of range included: the checks report them themselves.
std::shared_ptr<const datos::CatalogoProductos> Leer(const fs::path& archivo, const fs::path& carpeta) {
    // An explicit file takes precedence over the folder. In the folder case, a missing database
    // throws the shared message before any read is tried.
    if (!archivo.empty()) return std::make_shared<const datos::CatalogoProductos>(datos::LeerCatalogo(archivo));
    if (!datos::HayBaseDatosEnCarpeta(carpeta)) throw std::runtime_error(std::string(datos::kMensajeFaltaBaseDatos));
    return std::make_shared<const datos::CatalogoProductos>(datos::LeerCatalogo(carpeta / datos::kArchivoBaseDatos));
}

}  // namespace

bool LeerOpcionCatalogo(OrdenCatalogo& o, int argc, char** argv, int& i) {
    const std::string a = argv[i];
    // Listar is the default, so it stands for "nothing chosen yet". Repeating the same flag is
    // accepted, but a second, different one throws: "--validar --validar" passes, "--validar
    // --huella" fails.
    auto accion = [&](OrdenCatalogo::Accion x) {
        if (o.accion != OrdenCatalogo::Accion::Listar && o.accion != x)
            throw ErrorUso("La orden catalogo hace una cosa a la vez: --validar, --comparar o --huella.");
        o.accion = x;
    };
    if (a == "--validar") {
        accion(OrdenCatalogo::Accion::Validar);
        return true;
    }
    if (a == "--huella") {
        accion(OrdenCatalogo::Accion::Huella);
        return true;
    }
    if (a == "--comparar") {
        accion(OrdenCatalogo::Accion::Comparar);
        // Two more arguments must follow, and neither may start with "--". With argc 4 and i at 2,
        // i + 2 is 4, which is not below argc, so "catalogo --comparar A" throws.
        if (i + 2 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0 || std::string(argv[i + 2]).rfind("--", 0) == 0)
            throw ErrorUso("--comparar lleva las dos bases de datos: --comparar ANTERIOR.svi NUEVA.svi.");
        o.comparar = {argv[i + 1], argv[i + 2]};
        // Leaves i on the second file name, the last argument taken.
        i += 2;
        return true;
    }
    return false;
}

void RevisarOpcionesCatalogo(const OrdenCatalogo& o) {
    // Comparar reads only the two paths in comparar, so a --base-datos would be silently ignored;
    // it is refused instead.
    if (o.accion == OrdenCatalogo::Accion::Comparar && !o.baseDatos.empty())
        throw ErrorUso("--comparar nombra sus dos bases de datos: no lleva --base-datos.");
}

int EjecutarOrdenCatalogo(const OrdenCatalogo& o, const fs::path& carpeta, const Fecha& hoy, std::ostream& out) {
    int estado = 0;
    switch (o.accion) {
        case OrdenCatalogo::Accion::Listar:
            ImprimirCatalogo(AbrirCatalogo(o.baseDatos, carpeta), hoy, carpeta, o.formato, out);
            break;
        case OrdenCatalogo::Accion::Huella: {
            auto c = Leer(o.baseDatos, carpeta);
            if (o.formato == Formato::Json)
                out << "{\"tipo\":\"huella\",\"base_datos\":" << TextoJson(c->ruta.string()) << ",\"huella\":" << TextoJson(c->huella)
                    << ",\"version\":" << TextoJson(std::string(datos::VersionPrograma())) << ",\"contenido\":" << TextoJson(c->hashContenido)
                    << "}\n";
            else if (o.formato == Formato::Csv)
                out << "base_datos,huella,version,contenido\r\n"
                    << CampoCsv(c->ruta.string()) << "," << c->huella << "," << datos::VersionPrograma() << "," << c->hashContenido << "\r\n";
            else
                out << c->huella << "\n";
            break;
        }
        case OrdenCatalogo::Accion::Validar: {
            auto c = Leer(o.baseDatos, carpeta);
            const ResultadoValidacion r = ValidarCatalogo(c, hoy, carpeta);
            ImprimirValidacion(*c, r, o.formato, out);
            // The report is printed either way; any listed problem turns the status into
            // kSalidaError.
            if (!r.problemas.empty()) estado = kSalidaError;
            break;
        }
        case OrdenCatalogo::Accion::Comparar: {
            auto a = Leer(o.comparar[0], carpeta);
            auto b = Leer(o.comparar[1], carpeta);
            ImprimirComparacion(*a, *b, CompararCatalogos(a, b, hoy, carpeta), o.formato, out);
            break;
        }
    }
    // A failed write is said by the caller, which knows the output and its cause.
    out.flush();
    // Flushing first makes buffered write failures show in the stream state, which then overrides
    // a success status.
    return out ? estado : kSalidaError;
}

}  // namespace cv::cli
