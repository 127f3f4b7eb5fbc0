#pragma once
// The product database's fingerprint at the foot of every printed page of a proposal and a
// tariff sheet: with the saved quote and the database of the same fingerprint, the page can be
// priced again to the cent.
#include <string>

#include "app/cotizador.h"
#include "output/documento.h"

namespace cv::salida {

// Right-aligned at the stationery's right margin, on the line of its footer text.
inline constexpr double kXHuella = 10985, kYHuella = 14830;
inline constexpr const char* kPrefijoHuella = "Huella ";

// The fingerprint of the database the window has bound; empty without one.
std::string HuellaDeVentana(const app::FrmCotizador& w);

// Prints "Huella 0.1-XXXX-XXXX-XXXX" at the foot of the current page (nothing for an empty
// fingerprint), leaving the canvas's font and line as they were.
void PieHuella(Lienzo& l, const std::string& huella);
// The same at the foot of every page of a finished document, however its pages were made.
void HuellaEnCadaPagina(Documento& documento, MedidorTexto& medidor, const std::string& huella);

}  // namespace cv::salida
