#pragma once
// "cotizador-cli catalogo --validar | --comparar A B | --huella": the checks of a product
// database for the insurer's IT and actuarial staff.
#include <filesystem>
#include <ostream>
#include <vector>

#include "cli/salida.h"
#include "core/fechas.h"

namespace cv::cli {

struct OrdenCatalogo {
    enum class Accion { Listar, Validar, Comparar, Huella };
    Accion accion = Accion::Listar;
    std::filesystem::path baseDatos;               // --base-datos; empty: the application folder's
    std::vector<std::filesystem::path> comparar;  // the two databases of --comparar
    Formato formato = Formato::Texto;
};

// Reads "--validar", "--huella" or "--comparar A B" at argv[i] (moving i past what it took).
// False when the argument is none of them; throws ErrorUso for a --comparar without its files.
bool LeerOpcionCatalogo(OrdenCatalogo& o, int argc, char** argv, int& i);
// Throws ErrorUso for options that do not go together.
void RevisarOpcionesCatalogo(const OrdenCatalogo& o);

// Runs the check; its report goes to `out`. Status: 0 done (for --validar: no problem found);
// 1 problems found, a database that cannot be read, or output that could not be written.
int EjecutarOrdenCatalogo(const OrdenCatalogo& o, const std::filesystem::path& carpeta, const Fecha& hoy, std::ostream& out);

}  // namespace cv::cli
