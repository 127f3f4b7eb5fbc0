#pragma once
// The comparison of two product databases ("catalogo --comparar A B"), for the actuary who
// reviews a new tariff: what changed table by table and row by row (rows added and removed,
// fields changed with their old and new values), and what it does to premiums: every quote of
// the catalogue check's walk priced with both, and the largest change and where it is.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/salida.h"
#include "core/fechas.h"
#include "data/catalogo.h"

namespace cv::cli {

struct Cambio {
    enum class Tipo { Agregado, Eliminado, Modificado };
    Tipo tipo = Tipo::Modificado;
    std::string tabla;
    std::string fila;   // the row by its key; empty for a field of the whole table
    std::string campo;  // the field changed (or added or removed with the table's fields)
    std::string antes, despues;
};

struct CambioPrima {
    std::string cotizacion;  // the quote, as the check describes it
    std::string moneda;
    double antes = 0, despues = 0;
    double Relativo() const { return antes != 0 ? (despues - antes) / antes : 0; }
};

struct ResultadoComparacion {
    std::vector<Cambio> cambios;
    long comparadas = 0, distintas = 0, soloEnA = 0, soloEnB = 0;
    std::optional<CambioPrima> mayorRelativo, mayorImporte;
};

// The tables' differences only (no pricing).
std::vector<Cambio> CompararTablas(const datos::CatalogoProductos& a, const datos::CatalogoProductos& b);

ResultadoComparacion CompararCatalogos(std::shared_ptr<const datos::CatalogoProductos> a,
                                       std::shared_ptr<const datos::CatalogoProductos> b, const Fecha& hoy,
                                       const std::filesystem::path& carpeta);

void ImprimirComparacion(const datos::CatalogoProductos& a, const datos::CatalogoProductos& b, const ResultadoComparacion& r,
                         Formato f, std::ostream& out);

}  // namespace cv::cli
