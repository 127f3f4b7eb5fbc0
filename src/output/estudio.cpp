/*
 * Builds the illustration grid from the engine's yearly arrays. Form_Load writes a header row,
 * then one row for each illustrated year, capped at 99. Each row holds age, protection, premium,
 * fund, surrender, paid-up and extended values, and Form_Load also sets both receipt labels from
 * the engine's first and net receipts. For product code 16 it overwrites the last year's surrender
 * value in the engine state, and for product 26 in dollars it zeroes the extended years there, so
 * later readers of that state see what the grid shows. Recibos can afterwards replace both receipt
 * labels with those of a chosen payment frequency.
 */
#include "output/estudio.h"

#include <algorithm>

#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"

namespace cv::salida {

namespace {

constexpr std::string_view kFValor = "#,##0.00";
constexpr std::string_view kFSaldado = "#,###0.00";

}  // namespace

// Sets only fixed captions and hides the two age boxes; every value arrives later in Form_Load.
FrmEstudio::FrmEstudio() {
    chkImpresionDescripcion.titulo = "Impresión de la descripción de los Beneficios Adicionales";
    ChckImprimeProrrogado.titulo = "Impresión de Valores Garantizados";
    Impresoras.titulo = "Impresoras";
    butTerminar.titulo = "Terminar";
    Label3.texto = "1er. Recibo";
    Label4.texto = "Subsecuentes";
    txtEdad.visible = txtEdadCalculo.visible = false;
}

void FrmEstudio::Form_Load(EstadoMotor& e, app::FrmCotizador& w) {
    abierto = true;
    chkImpresionDescripcion.marcada = ChckImprimeProrrogado.marcada = false;
    caption = "Estudio resultante para : " + w.txtNombre.texto;
    txtEdad.texto = std::to_string(e.Edad);
    txtEdadCalculo.texto = std::to_string(e.EdadCalculo);

    // Clamped to 0..99, so a negative count still leaves the header row. A count of 120 gives 99
    // year rows plus the header, 100 rows in all; each year k reads index k of the engine arrays.
    const int anos = std::clamp<int>(e.MaxAnosIlustrar, 0, 99);
    dbgPlan.Dimensionar(anos + 1, 8);
    const char* titulos[] = {"Año",           "Edad",           "Protección Total", "Prima Anualizada", "Fondo Acumulado",
                             "Valor de Rescate", "Seguro Saldado", "Años Prorrogados"};
    const int anchos[] = {750, 750, 1300, 1300, 1300, 1300, 1300, 1300};
    for (int c = 0; c < 8; ++c) {
        dbgPlan.Celda(0, c) = titulos[c];
        dbgPlan.anchos[static_cast<size_t>(c)] = anchos[c];
    }
    // These are the engine's own receipts; Recibos overwrites both labels when a payment frequency
    // is chosen.
    Label5.texto = Formatear(static_cast<double>(e.PrimerRecibo), kF1);
    Label6.texto = Formatear(static_cast<double>(e.ReciboNeto), kF1);

    const double producto = ValorNumericoSeguro(w.txtProducto.texto, 0);
    // devolucionCorta covers product 16 with an insurance term of 9 or less. Its first four years
    // show no surrender value, and every year's paid-up value shows 0.
    const bool devolucion = producto == 16, devolucionCorta = devolucion && e.PlazoSeguro <= 9;
    for (int k = 1; k <= anos; ++k) {
        const size_t i = static_cast<size_t>(k);
        dbgPlan.Celda(k, 0) = std::to_string(k);
        // Year k is reached at age Edad + k - 1: an age of 35 shows 35 in year 1 and 44 in year
        // 10.
        dbgPlan.Celda(k, 1) = Formatear(static_cast<double>(e.Edad + k - 1), kFEdad);
        dbgPlan.Celda(k, 2) = Formatear(e.ProteccionTotal[i], kFValor);
        dbgPlan.Celda(k, 3) = Formatear(e.PrimaAnualizada[i], kFValor);
        dbgPlan.Celda(k, 4) = Formatear(e.FondoAcumulado[i], kFValor);
        Currency rescate = devolucionCorta && k <= 4 ? Currency() : e.ValorRescate[i];
        if (devolucion && k == anos) {
            // The last year returns the premiums paid: the year's premium as shown, times the
            // years, written back for the proposal.
            w.Text2.texto = Formatear(e.PrimaBasicaAno[i], kFValor);
            // The premium is read back from its formatted text, so the product uses the rounding
            // the window shows, and a blank or unreadable text counts as 0. For example, a shown
            // 12,345.67 over 20 years stores 246,913.40.
            const double prima = Recortar(w.Text2.texto).empty() ? 0 : LeerImporte(w.Text2.texto).value_or(0);
            e.ValorRescate[i] = Currency::DesdeDouble(prima * anos);
            // This replaces the value chosen above. Even when the last year falls within the first
            // four of a short case, it shows the returned premiums and not 0.
            rescate = e.ValorRescate[i];
        }
        dbgPlan.Celda(k, 5) = Formatear(rescate, kFValor);
        dbgPlan.Celda(k, 6) = Formatear(devolucionCorta ? 0.0 : e.SeguroSaldado[i], kFSaldado);
        // Writes into the engine state, not only the grid, so any later reader of AnosProrrogado
        // also sees 0 for these years.
        if (producto == 26 && w.comMoneda.texto == "Dólares") e.AnosProrrogado[i] = 0;
        dbgPlan.Celda(k, 7) = Formatear(e.AnosProrrogado[i], kFValor);
    }
}

// RecibosDeForma picks the first and later receipts for the frequency's name, and both labels are
// replaced together.
void FrmEstudio::Recibos(const cotizacion::MontosPorFrecuencia& m, const std::string& forma) {
    const auto [primero, siguientes] = cotizacion::RecibosDeForma(m, forma);
    Label5.texto = Formatear(primero, kF1);
    Label6.texto = Formatear(siguientes, kF1);
}

}  // namespace cv::salida
