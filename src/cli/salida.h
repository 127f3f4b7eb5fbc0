#pragma once
// What the command line prints: a quote, a tariff, the catalogue and batch rows, as readable
// text, JSON or CSV. JSON and CSV field names are stable (listed in the README); amounts are
// decimal strings with the window's two decimals, never binary floating-point noise.
#include <exception>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "cli/conductor.h"
#include "data/catalogo.h"

namespace cv::cli {

enum class Formato { Texto, Json, Csv };

void ImprimirCotizacion(Conductor& c, Formato f, std::ostream& out);
void ImprimirTarifa(Conductor& c, Formato f, std::ostream& out);
void ImprimirCatalogo(const std::shared_ptr<const datos::CatalogoProductos>& catalogo, const Fecha& hoy,
                      const std::filesystem::path& carpeta, Formato f, std::ostream& out);

// One result of a batch: the columns of the row, in order. A refused quote fills "estado"
// and "mensaje" and leaves the amounts empty.
using FilaResultado = std::vector<std::pair<std::string, std::string>>;
const std::vector<std::string>& ColumnasResultadoLote();
FilaResultado ResultadoLote(Conductor& c, const std::string& id);
FilaResultado RechazoLote(const std::string& id, const std::string& estado, const std::string& mensaje);

// Standard output, or another open file, written through its descriptor: the first write that
// fails keeps the system's reason, and nothing is written after it.
class SalidaDescriptor : public std::streambuf {
public:
    explicit SalidaDescriptor(int fd);
    ~SalidaDescriptor() override;
    // Writes what is held; true when everything given so far reached the file.
    bool Vaciar();
    int Error() const { return error_; }  // errno of the failed write; 0 while none failed

protected:
    int_type overflow(int_type c) override;
    int sync() override { return Vaciar() ? 0 : -1; }

private:
    int fd_;
    int error_ = 0;
    std::vector<char> memoria_;
};

// A failure said in Spanish: the message of the program's own errors, and for those of the
// standard library (memory, files, a fault of the program) what happened, never their text.
std::string DescribirFalla(const std::exception& e);

// A quote file named by --abrir or a batch row is readable as a quote file: throws
// std::runtime_error ("No se pudo abrir la cotización q.cvi: ...") when it is not.
void ComprobarArchivoCotizacion(const std::filesystem::path& archivo);

// Writers shared with the batch.
std::string CampoCsv(const std::string& texto);
// A JSON string; bytes that are not UTF-8 are shown as U+FFFD, so the result always parses.
std::string TextoJson(const std::string& texto);
// "1,234.50 " as the window shows it becomes "1234.50"; an empty cell stays empty.
std::string Decimal(const std::string& celda);

}  // namespace cv::cli
