#pragma once
// The values a quote may hold: the prospect's age, the management fields and the contributions
// as the check before a calculation tests them, and a quote file's values, header and lines,
// tested as the window tests what a person types. Messages name each field as the window
// labels it.
#include <optional>
#include <string>
#include <string_view>

#include "data/catalogo.h"

namespace cv::cotizacion {

struct CotizacionLeida;

// A value refused: the message and the control that gets the focus.
struct ValorRechazado {
    std::string mensaje;
    std::string campo;
};

// Ranges of the values no calculation can take.
inline constexpr int kEdadMaximaProspecto = 70;
inline constexpr double kExtraprimaOcupacionalMaxima = 100;  // per mille of the sum assured
inline constexpr double kExtraprimaMedicaMinima = 100;       // percent of the table's mortality
inline constexpr double kExtraprimaMedicaMaxima = 1000;
inline constexpr double kInteresFondoMaximo = 30;  // percent a year

// A whole number of years written with digits only (blanks around it allowed); nothing for
// any other text ("35 años", "-35", "35.5", "３５", "" ...).
std::optional<int> AnosEnteros(std::string_view texto);

// "Edad": a whole number from 0 to 70.
std::optional<ValorRechazado> RevisarEdadProspecto(const std::string& texto);

// "ExtPr. Ocup." (0 to 100 per mille), "ExtPr. Med." (0, taken as 100, or 100 to 1000 percent)
// and "Int. del Fondo %" (above 0, at most 30), once each is known to be a number.
std::optional<ValorRechazado> RevisarGerenciales(const std::string& ocupacional, const std::string& medica,
                                                 const std::string& interes);

// The texts of "Aportaciones" as its own rules take them: "No. Aportaciones" a whole number,
// the amount and the final fund numbers, none negative; an empty text is one not given.
std::optional<ValorRechazado> RevisarTextosAportaciones(const std::string& numero, const std::string& monto,
                                                        const std::string& fondo);

// "Edad Inicial" or "Edad Final" of a tariff: a whole number from 0 to 99.
std::optional<ValorRechazado> RevisarEdadRango(const std::string& texto, bool final);

// The values of a quote file read whole, before it replaces anything on the window: the header
// as a calculation checks it (an empty field is one still to be filled) and every line as the
// window checks a line entered in it (product of the quote's currency, a term pair of the
// product, an increment it offers, riders allowed for the age and product, its share), over
// the catalogue (a file with lines needs one). Throws std::runtime_error naming the field and,
// for a line, its number.
void RevisarCotizacionLeida(const CotizacionLeida& q, const datos::CatalogoProductos* catalogo);

}  // namespace cv::cotizacion
