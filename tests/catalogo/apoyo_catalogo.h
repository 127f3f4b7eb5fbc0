#pragma once
// Support for the tests of the catalogue check and the comparison: copies of the sample
// database with one fault each, made by SQL on the built file (the builder would refuse some of
// them), and the check's problems as the texts it prints.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cli/validar.h"
#include "data/catalogo.h"

namespace prueba_catalogo {

// A copy of the sample database, in a folder of its own, changed by `sql` (run with the key).
std::filesystem::path CopiaCambiada(const std::string& nombre, const std::string& sql);
// Removes the copy's folder.
void Borrar(const std::filesystem::path& copia);

std::shared_ptr<const cv::datos::CatalogoProductos> Leer(const std::filesystem::path& svi);
cv::cli::ResultadoValidacion Validar(const std::filesystem::path& svi);
std::vector<std::string> Textos(const cv::cli::ResultadoValidacion& r);

inline constexpr cv::Fecha kHoy{2026, 12, 11};

}  // namespace prueba_catalogo
