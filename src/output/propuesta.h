#pragma once
// The printed proposal of an individual quote: page 1 (prospect, coverages with their riders,
// the value table, agent, date and the premiums by payment frequency) over one of four
// stationery pictures, the coverages that do not fit page 1 on pages of their own, the
// descriptions of the riders of the quote, and for the retirement product a second document
// with the retirement page.
#include <array>
#include <string>
#include <vector>

#include "app/cotizador.h"
#include "app/proceso.h"
#include "core/fechas.h"
#include "engine/state/estado.h"
#include "output/documento.h"
#include "output/estudio.h"
#include "quote/corrida.h"

namespace cv::salida {

struct DatosPropuesta {
    const EstadoMotor& e;
    const app::FrmCotizador& w;
    const app::EstadoProceso& proceso;  // the contributions' number of payments
    const FrmEstudio& estudio;
    cotizacion::MontosPorFrecuencia montos;  // "&Generar"'s premiums of the four frequencies
    Fecha hoy;
};

// Rows of page 1's coverage list, riders included; a longer list goes on to pages of its own.
inline constexpr int kFilasCoberturas = 10;

bool ConAportaciones(const EstadoMotor& e);
// The guaranteed-value columns: asked for in the illustration window, always for product 16.
bool ConValoresGarantizados(const DatosPropuesta& d);
// The stationery of page 1.
std::string PapeleriaPropuesta(bool aportaciones, bool garantizados);
// The riders some line of the quote pays a premium for, in the order of the rider boxes:
// BIT, BPAI, MA, DI, TI, EG, BITF, CAF.
std::array<bool, 8> BeneficiosCotizados(const EstadoMotor& e);
// Page 2: asked for, and at least one rider in the quote.
bool ConDescripciones(const DatosPropuesta& d);
// The years of the value table: every year up to 28, else 1..20, 25, 30, ... below N, and N.
std::vector<int> AnosImpresos(int maxAnos);
// A rider's name in a coverage list: its first 15 characters when longer than 14.
std::string NombreBeneficioImpreso(const std::string& nombre);
// The rider age ranges of page 1, for the riders of the quote: three parts, each a range or ".".
std::string RangosEdadBeneficios(const std::array<bool, 8>& beneficios);

// One document (pages 1 and 2), and a second one (page 3) for product 26.
std::vector<Documento> ConstruirPropuesta(const DatosPropuesta& d, MedidorTexto& medidor);

}  // namespace cv::salida
