#pragma once
// Values a product database cannot hold: rates outside 0 to 1000 per 1000 (a death rate of 1000
// only as the end of its table), negative loadings, expenses, discounts, fees and rider rates,
// terms and ages outside the tables' 0 to 99. The builder refuses such sources, the binding such
// a file, and the catalogue check lists them with everything else it finds.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/tabla.h"

namespace cv::datos {

struct CatalogoProductos;

// One thing wrong with a product database, named by table, row and field.
struct Problema {
    std::string tabla;    // table name; empty for a quote that the database cannot price
    std::string fila;     // the row by its key ("No 15", "Id 1, Plazo 20"); empty for the whole table
    std::string campo;    // field name; empty for the row as a whole
    std::string mensaje;  // what is wrong, in Spanish, without the place
    size_t indice = kSinIndice;  // position of the row in the table as checked

    static constexpr size_t kSinIndice = std::numeric_limits<size_t>::max();
    bool operator==(const Problema& o) const {
        return tabla == o.tabla && fila == o.fila && campo == o.campo && mensaje == o.mensaje;
    }
};

// "Tabla "Tablas de Mortalidad", No 15, campo "40": vale -5; ..." (a full sentence).
std::string TextoProblema(const Problema& p);

// The key fields that name a row of each table ("No", "Id, Plazo", ...) and a row so named.
const std::vector<std::string>& CamposClave(const std::string& tabla);
std::string NombreFila(const Tabla& t, size_t fila);

// A table of the database by its name; null when there is none.
using TablaPorNombre = std::function<const Tabla*(const std::string& nombre)>;

// Every value out of its range, table by table in binding order, rows in the order given.
// Empty cells are not looked at here (what a calculation needs is the catalogue check's); a
// cell that must be a number and holds another text is reported.
std::vector<Problema> RevisarValores(const TablaPorNombre& tablas);
std::vector<Problema> RevisarValores(const CatalogoProductos& catalogo);

// The message of a refused database: the file and the first problems, one per line.
std::string MensajeValoresFueraDeRango(const std::string& archivo, const std::vector<Problema>& problemas);

}  // namespace cv::datos
