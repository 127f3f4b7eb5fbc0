#pragma once
// The batch: a CSV of prospects and lines, one quote per row, read and answered row by row so
// that a file of any length runs in constant memory.
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/conductor.h"
#include "cli/salida.h"

namespace cv::cli {

// The largest batch row read: a row with every column of ten lines takes a few kilobytes, so
// a longer one (a cell holding a whole file, a quote never closed) is not a row of a batch.
inline constexpr long kMaximoRenglonLote = 64 * 1024;

// Reads CSV records one at a time: fields separated by commas, quoted fields may hold commas,
// doubled quotes and line breaks; lines end with LF or CR LF. A record longer than
// kMaximoRenglonLote bytes is refused as soon as it gets there.
class LectorCsv {
public:
    explicit LectorCsv(std::istream& in) : in_(in) {}
    // The next record; false at the end of the input. Throws ErrorUso for an unterminated quote
    // or a record that is too long.
    bool Siguiente(std::vector<std::string>& campos);
    long Linea() const { return linea_; }  // line where the last record started

private:
    std::istream& in_;
    long linea_ = 0, siguiente_ = 1;
};

// The quote of one row, by the header's column names (listed in the README); an empty cell
// is a field not given. Throws ErrorUso for an unknown column.
Peticion PeticionDeFila(const std::vector<std::string>& columnas, const std::vector<std::string>& celdas);
// Checks a header before any row is read.
void ComprobarColumnas(const std::vector<std::string>& columnas);

// Checks a row's cells as texts before any is used: UTF-8 without NUL characters. Throws ErrorUso
// naming the first column that is not.
void ComprobarTextos(const std::vector<std::string>& columnas, const std::vector<std::string>& celdas);

struct TotalesLote {
    long filas = 0, correctas = 0, rechazadas = 0, errores = 0;
};

// The results could not be written (the output failed): the batch stops at that row.
class SalidaInterrumpida : public std::runtime_error {
public:
    explicit SalidaInterrumpida(long filas)
        : std::runtime_error("la salida del lote falló en el renglón " + std::to_string(filas)), filas(filas) {}
    long filas;  // results handed to the output, the failed one included
};

// Runs every row; `progreso` receives the running totals now and then (every `cada` rows).
// Throws SalidaInterrumpida as soon as `salida` fails.
TotalesLote EjecutarLote(Conductor& c, std::istream& entrada, std::ostream& salida, Formato f,
                         const std::function<void(const TotalesLote&)>& progreso = {}, long cada = 1000);

}  // namespace cv::cli
