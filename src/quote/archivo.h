#pragma once
// The quote file (.cvi): the prospect, the quote options, the contributions and the quote
// lines, one value per line, CR LF, Windows-1252, in a fixed order.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "quote/flujo.h"

namespace cv::cotizacion {

// The text of a quote file for the window's quote; throws std::runtime_error with a Spanish
// message naming the field when a text cannot be stored (it holds a double quote).
std::string EscribirCotizacion(app::FrmCotizador& w, const TablaLineas& t);

// A quote read and checked whole, not yet on the window.
struct CotizacionLeida {
    std::vector<std::string> encabezado;  // texts of values 1..24 (8 as "0"/"1", 22 and 23 as "1"/"0")
    std::vector<LineaCotizacion> lineas;
};
// Throws std::runtime_error naming what is wrong (ends early, wrong type, too many lines or riders).
CotizacionLeida LeerCotizacion(const std::string& contenido);

// The largest quote file read: 20 lines of 10 riders each with long names fill a few
// kilobytes, so anything past this is not a quote file.
inline constexpr std::uintmax_t kMaximoArchivoCotizacion = 64 * 1024;
// The bytes of a quote file: a regular file (through any symbolic link) of at most
// kMaximoArchivoCotizacion bytes. Throws std::runtime_error saying why not (missing, a folder,
// a device or a pipe, too large, unreadable); a pipe or a device is never read.
std::string LeerArchivoCotizacion(const std::filesystem::path& archivo);
// Replaces a quote file with `bytes`, written beside it and renamed over it, so a failure
// leaves the old one and no temporary file. A symbolic link stays and its target is replaced;
// an existing file keeps its permissions. Throws std::runtime_error saying why it failed.
void EscribirArchivoCotizacion(const std::filesystem::path& archivo, const std::string& bytes);

class ArchivoCotizacion {
public:
    ArchivoCotizacion(app::FrmCotizador& w, FlujoLineas& flujo) : w_(w), flujo_(flujo) {}

    std::filesystem::path ruta;  // the current quote file, empty at start

    void mnuAbrir_Click();
    void mnuGuardar_Click();
    void mnuGuardarComo_Click();
    // Reads, checks and puts a file on the window; false (after saying why) when refused.
    bool Abrir(const std::filesystem::path& archivo);
    // Writes beside the file and renames over it; false (after saying why) when it failed.
    bool Guardar(const std::filesystem::path& archivo);

private:
    app::FrmCotizador& w_;
    FlujoLineas& flujo_;
};

}  // namespace cv::cotizacion
