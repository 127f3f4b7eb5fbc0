#pragma once
// The catalogue check ("catalogo --validar"): a product database as the program will use it.
// Every quote line the window can build from it (cli/recorrido.h) must find what the engine
// reads (mortality rows, the commission schedule of its payment years, the volume-discount
// record with well-formed tiers, rider assignments and tariffs at every age the rider is taken
// at, the management options), every value must lie in its range (data/revision.h), and every
// quote of the walk must price without an error, to figures that are finite and not negative.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/recorrido.h"
#include "cli/salida.h"
#include "data/revision.h"

namespace cv::cli {

struct ResultadoValidacion {
    std::vector<datos::Problema> problemas;  // none: the database is fit for use
    Recorrido recorrido;                     // what was walked, with its counts
    size_t productos = 0, combinacionesBeneficios = 0;
};

ResultadoValidacion ValidarCatalogo(std::shared_ptr<const datos::CatalogoProductos> catalogo, const Fecha& hoy,
                                    const std::filesystem::path& carpeta);

void ImprimirValidacion(const datos::CatalogoProductos& catalogo, const ResultadoValidacion& r, Formato f, std::ostream& out);

}  // namespace cv::cli
