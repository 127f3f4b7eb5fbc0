// The last guard of a calculation: no premium, receipt or value that a window, a printed page or
// the command line shows is negative (none of them can be), not a number or infinite. A figure
// that is abandons the calculation with a message naming it; nothing half-checked is shown.
#include <cmath>
#include <string>

#include "core/formato.h"
#include "engine/premium/calculo.h"

namespace cv {

namespace {

// Always throws, so callers never continue past a rejected figure. It names NaN and infinity
// first, so the words "valor negativo" are used only when neither applies.
[[noreturn]] void Rechazar(const std::string& que, double valor) {
    std::string como;
    if (std::isnan(valor))
        como = "un valor que no es un número";
    else if (std::isinf(valor))
        como = "un valor infinito";
    else
        como = "un valor negativo (" + Formatear(valor, kFTabla) + ")";
    throw ErrorCalculo("No se puede calcular la cotización: el cálculo dio " + como + " en " + que +
                       ". Revise los datos de la cotización y las tarifas del catálogo de productos.");
}

// An amount or rate that cannot be negative. `que` names it, built only when it fails.
template <typename Que>
inline void NoNegativo(double valor, Que&& que) {
    // NaN fails both comparisons and +infinity fails the upper bound, so one test rejects
    // negative, NaN and infinite values alike.
    if (!(valor >= 0 && valor <= 1.7e308)) [[unlikely]]
        Rechazar(que(), valor);
}

// Currency amounts get only the sign test, against a default-constructed Currency.
template <typename Que>
inline void NoNegativo(Currency valor, Que&& que) {
    if (valor < Currency()) [[unlikely]]
        Rechazar(que(), valor.ComoDouble());
}

// For figures that may legitimately be negative, such as increments or the second tariff rate:
// only NaN and infinity are rejected.
template <typename Que>
inline void Finito(double valor, Que&& que) {
    if (!std::isfinite(valor)) [[unlikely]]
        Rechazar(que(), valor);
}

// Suffixes appended to the figure's name, e.g. "el dividendo" + DelAno(3) + DeLinea(2) gives "el
// dividendo del año 3 de la línea 2".
std::string DeLinea(int linea) { return " de la línea " + std::to_string(linea); }
std::string DelAno(int ano) { return " del año " + std::to_string(ano); }

}  // namespace

// Checks one line's figures; it reads the line-level and per-year values left in `est` for the
// current line.
void Calculo::RevisarLinea() {
    const int l = est.LineaActual;
    // Each call returns a small closure holding the line number and the literal, so the message
    // string is only built if a check fails.
    auto linea = [l](const char* que) { return [l, que] { return std::string(que) + DeLinea(l); }; };
    auto anual = [l](const char* que, int k) { return [l, que, k] { return std::string(que) + DelAno(k) + DeLinea(l); }; };
    NoNegativo(est.PrimaNeta, linea("la prima neta por millar"));
    NoNegativo(est.PrimaTarifa, linea("la prima de tarifa por millar"));
    Finito(est.PrimaTarifa2, linea("la segunda prima de tarifa"));
    NoNegativo(est.TarifaConDescuento, linea("la tarifa con descuento por volumen"));
    NoNegativo(est.SumaAseguradaActual, linea("la suma asegurada"));
    // The year count is kept between 10 and 100: AnosIlustrar 5 still checks years 1 to 10, the
    // years a yearly renewable term fills, and 150 checks up to 100.
    const int anos = std::min<int>(std::max<int>(est.AnosIlustrar, 10), 100);
    for (int k = 1; k <= anos; ++k) {
        NoNegativo(est.SumaAseguradaAno[k], anual("la suma asegurada", k));
        NoNegativo(est.PrimaBasicaAno[k], anual("la prima básica", k));
        NoNegativo(est.PrimaBeneficiosAno[k], anual("la prima de los beneficios adicionales", k));
        NoNegativo(est.RescateMil[k], anual("el valor de rescate por millar", k));
        NoNegativo(est.DividendoMil[k], anual("el dividendo por millar", k));
        NoNegativo(est.RescateLineaAno[k], anual("el valor de rescate", k));
        NoNegativo(est.DividendoLineaAno[k], anual("el dividendo", k));
    }
}

// Checks the figures totalled over all lines of the quote, then every line's displayed amounts.
void Calculo::RevisarCotizacion() {
    auto texto = [](const char* que) { return [que] { return std::string(que); }; };
    auto anual = [](const char* que, int k) { return [que, k] { return std::string(que) + DelAno(k); }; };
    NoNegativo(est.SumaAseguradaGlobal, texto("la suma asegurada global"));
    NoNegativo(est.PrimerRecibo, texto("el primer recibo"));
    NoNegativo(est.ReciboSubsecuente, texto("los recibos subsecuentes"));
    NoNegativo(est.ReciboNeto, texto("el recibo sin derecho de póliza"));
    NoNegativo(est.PrimaAnual, texto("la prima anual"));
    NoNegativo(est.PrimaAnualRecargada, texto("la prima anual con recargo por pago fraccionado"));
    NoNegativo(est.DerechoPoliza, texto("el derecho de póliza"));
    NoNegativo(est.PrimeraAportacion, texto("la primera aportación"));
    NoNegativo(est.PrimaAnualizadaInicial, texto("la prima anualizada del primer año"));
    NoNegativo(est.PrimaSegundaTarifa, texto("la prima del plan de retiro"));
    // Kept between 10 and 99 years from the largest illustrated term of any line, e.g.
    // MaxAnosIlustrar 120 checks years 1 to 99.
    const int anos = std::min<int>(std::max<int>(est.MaxAnosIlustrar, 10), 99);
    for (int k = 1; k <= anos; ++k) {
        NoNegativo(est.ProteccionTotal[k], anual("la protección total", k));
        NoNegativo(est.ValorRescate[k], anual("el valor de rescate", k));
        NoNegativo(est.PrimaAnualizada[k], anual("la prima anualizada", k));
        NoNegativo(est.DividendosAcumulados[k], anual("los dividendos", k));
        NoNegativo(est.FondoAcumulado[k], anual("el fondo acumulado", k));
        NoNegativo(est.AportacionAno[k], anual("la aportación", k));
        // Both the contribution computed per year and the one shown are checked under the same
        // name, so a message about "la aportación" may come from either.
        NoNegativo(est.AportacionMostrada[k], anual("la aportación", k));
        NoNegativo(est.SeguroSaldado[k], anual("el seguro saldado", k));
        NoNegativo(est.AnosProrrogado[k], anual("los años prorrogados", k));
    }
    // Lines are numbered from 1 to NumLineas, matching the indexing of the per-line arrays.
    for (int l = 1; l <= est.NumLineas; ++l) {
        auto linea = [l](const char* que) { return [l, que] { return std::string(que) + DeLinea(l); }; };
        NoNegativo(est.SumaAseguradaMostrada[l], linea("la suma asegurada"));
        Finito(est.IncrementoMostrado[l], linea("el incremento"));
        NoNegativo(est.PrimaLineaMostrada[l], linea("la prima"));
        NoNegativo(est.PrimaLineaPrimerAno[l], linea("la prima del primer año"));
        NoNegativo(est.PrimaAcumuladaLineas[l], linea("la prima acumulada"));
        NoNegativo(est.PrimaAcumuladaSinGastos[l], linea("la prima acumulada sin gastos"));
        NoNegativo(est.PrimaBeneficiosLinea[l], linea("la prima de los beneficios adicionales"));
        NoNegativo(est.GastosExpedicionLinea[l], linea("los gastos de expedición"));
        // Riders are indexed 1 to 10; the message does not say which rider failed, only the line.
        for (int b = 1; b <= 10; ++b) {
            NoNegativo(est.PrimaBeneficioMostrada[b][l], linea("la prima de un beneficio adicional"));
            NoNegativo(est.SumaBeneficio[b][l], linea("la suma asegurada de un beneficio adicional"));
            Finito(est.IncrementoBeneficio[b][l], linea("el incremento de un beneficio adicional"));
        }
        // The eight rider tariff tables share one element type, so their addresses can form a
        // single initializer list and each is read at this line's index.
        for (const auto* t : {&est.TarifaBIT, &est.TarifaBPAI, &est.TarifaMA, &est.TarifaDI, &est.TarifaTI, &est.TarifaEG,
                              &est.TarifaBITF, &est.TarifaCAF})
            NoNegativo((*t)[l], linea("la tarifa de un beneficio adicional"));
    }
}

// Checks a single tariff row: its receipts, its first-year protection and its four surrender
// values.
void Calculo::RevisarFila(const FilaTarifa& f) {
    auto texto = [](const char* que) { return [que] { return std::string(que); }; };
    NoNegativo(f.PrimerRecibo, texto("la prima sin fraccionar"));
    NoNegativo(f.ReciboSubsecuente, texto("los recibos subsecuentes"));
    NoNegativo(f.ProteccionTotal1, texto("la suma asegurada"));
    for (int i = 0; i < 4; ++i) {
        // The row's surrender years come from kAnosFila, so each message names the actual policy
        // year rather than the position 0 to 3.
        const int ano = kAnosFila[static_cast<size_t>(i)];
        NoNegativo(f.rescate[static_cast<size_t>(i)], [ano] { return "el valor de rescate" + DelAno(ano); });
    }
}

}  // namespace cv
