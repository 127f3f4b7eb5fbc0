/*
 * Builds the fixtures for the catalogue tests: a private copy of the sample database, optionally
 * changed by SQL, which the tests read, check against `kHoy` and turn into printed problem texts,
 * then remove with `Borrar`.
 */
#include "apoyo_catalogo.h"

#include <unistd.h>

#include "data/sqlite_cifrado.h"

namespace fs = std::filesystem;

namespace prueba_catalogo {

fs::path CopiaCambiada(const std::string& nombre, const std::string& sql) {
    // The process id and the name go into the folder name, so copies made by tests running side by
    // side never share a folder.
    const fs::path carpeta = fs::temp_directory_path() / ("cv_catalogo_" + std::to_string(::getpid()) + "_" + nombre);
    // Clears whatever an earlier run with the same id and name left behind; otherwise `copy_file`
    // would fail on an existing file.
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    const fs::path copia = carpeta / (nombre + ".svi");
    fs::copy_file(CV_BASE_MUESTRA, copia);
    // An empty `sql` leaves the copy byte for byte equal to the sample, without opening it.
    if (!sql.empty()) {
        cv::datos::ConexionCifrada con(copia, "918262", cv::datos::ConexionCifrada::Modo::Creacion);
        con.Ejecutar(sql);
    }
    return copia;
}

void Borrar(const fs::path& copia) { fs::remove_all(copia.parent_path()); }

std::shared_ptr<const cv::datos::CatalogoProductos> Leer(const fs::path& svi) {
    return std::make_shared<const cv::datos::CatalogoProductos>(cv::datos::LeerCatalogo(svi));
}

cv::cli::ResultadoValidacion Validar(const fs::path& svi) {
    return cv::cli::ValidarCatalogo(Leer(svi), kHoy, fs::temp_directory_path());
}

std::vector<std::string> Textos(const cv::cli::ResultadoValidacion& r) {
    std::vector<std::string> t;
    for (const auto& p : r.problemas) t.push_back(cv::datos::TextoProblema(p));
    return t;
}

}  // namespace prueba_catalogo
