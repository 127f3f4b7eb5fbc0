/*
 * Keeps the quote's lines for the main window. It holds them in `tabla`, whose lines and names are
 * indexed from 1 up to `NumLineasCotizacion`, and mirrors them in the lines grid, whose row 0 is
 * the header. "&Agregar" opens the editor for a new line, and "&Aceptar" checks it and stores it
 * in the next slot. A line holding the whole share is left for "Ca&lcular" to store instead.
 * `MostrarLinea` puts a stored line back into the editor. "&Cancelar" and "&Borrar" chain the
 * clearing steps, and the order of those steps matters. The constructor routes the window's
 * share-change event here.
 */
#include "quote/flujo.h"

#include "app/dialogos.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "data/catalogo.h"

namespace cv::cotizacion {

using app::Control;

namespace {

// Every share test in this file reads its number through here, with 0 given to the parser as the
// fallback.
double Valor(const std::string& t) { return ValorNumericoSeguro(t, 0); }

}  // namespace

FlujoLineas::FlujoLineas(app::FrmCotizador& ventana) : w(ventana) {
    // The lambda captures `this`, so the window must not raise `CambioParticipacion` after this
    // object is gone.
    w.CambioParticipacion = [this](bool clic) { CambioParticipacion(clic); };
}

// ---------------------------------------------------------------- the lines grid

void FlujoLineas::PrepararRejilla() {
    // Builds 8 rows of 4 columns; row 0 gets the headers and column widths.
    w.dbgProductosPaquete.Dimensionar(8, 4);
    const char* encabezados[] = {"Nombre", "% Participación", "P. Seguro", "P.Pago"};
    const int anchos[] = {1500, 1500, 1000, 1000};
    for (int c = 0; c < 4; ++c) {
        w.dbgProductosPaquete.Celda(0, c) = encabezados[c];
        w.dbgProductosPaquete.anchos[static_cast<size_t>(c)] = anchos[c];
    }
}

// Resizes to one row per stored line plus the header. With 2 lines, rows 1 and 2 are filled from
// `tabla` and row 0 is copied back from the cells taken before `Dimensionar`.
void FlujoLineas::RefrescarRejilla() {
    auto& g = w.dbgProductosPaquete;
    const int filas = tabla.NumLineasCotizacion + 1;
    auto celdas = g.celdas;
    g.Dimensionar(filas, 4);
    // After `Dimensionar(0, 0)` the copy has no rows, so there is no header to restore and row 0
    // stays as the resize leaves it.
    for (int c = 0; c < 4 && !celdas.empty(); ++c) g.Celda(0, c) = celdas[0][static_cast<size_t>(c)];
    for (int k = 1; k < filas; ++k) {
        const LineaCotizacion& l = tabla.LineasCotizacion[static_cast<size_t>(k)];
        g.Celda(k, 0) = tabla.NombresLinea[static_cast<size_t>(k)];
        g.Celda(k, 1) = TextoNumero(l.Participacion);
        g.Celda(k, 2) = std::to_string(l.PlazoSeguro);
        g.Celda(k, 3) = std::to_string(l.PlazoPago);
    }
}

// Callers set `NumLineasCotizacion` to 0 first, so the grid shrinks to one row. Only columns 2–3
// of the surviving rows and columns 0–1 of the header are copied back.
void FlujoLineas::VaciarRejilla() {
    auto& g = w.dbgProductosPaquete;
    const int filas = tabla.NumLineasCotizacion + 1;
    auto celdas = g.celdas;
    g.Dimensionar(filas, 4);
    for (int f = 0; f < filas && f < static_cast<int>(celdas.size()); ++f)
        for (int c = 2; c < 4; ++c) g.Celda(f, c) = celdas[static_cast<size_t>(f)][static_cast<size_t>(c)];
    if (!celdas.empty())
        for (int c = 0; c < 2; ++c) g.Celda(0, c) = celdas[0][static_cast<size_t>(c)];
}

void FlujoLineas::dbgProductosPaquete_RowColChange(int fila, bool activa) {
    // The selection is recorded even for the header row or an inactive change; only rows 1..n are
    // shown in the editor.
    tabla.LineaSeleccionada = static_cast<int16_t>(fila);
    w.dbgProductosPaquete.filaActual = fila;
    if (fila <= 0 || !activa || fila > tabla.NumLineasCotizacion) return;
    MostrarLinea(fila);
}

// Looks the trimmed code up in the catalogue's products table. The result is empty when there is
// no catalogue or no matching record.
std::string FlujoLineas::NombreProducto(const std::string& codigo) const {
    if (!w.Catalogo()) return {};
    datos::RecordSet productos(w.Catalogo()->tablaProductos);
    if (!productos.BuscarPrimero(datos::Igual("Id", datos::Valor(Recortar(codigo))))) return {};
    return productos.Campo("Nombre").ComoTexto();
}

void FlujoLineas::MostrarLinea(int k) {
    if (k < 1 || k > tabla.NumLineasCotizacion) return;
    // A copy is taken, so every value put in below comes from the line as stored, whatever the
    // editor's change handlers do meanwhile.
    const LineaCotizacion l = tabla.LineasCotizacion[static_cast<size_t>(k)];
    // The product as a person picks it: the editor is set up for it (terms, plan panel, the
    // riders it offers), then the line's own values go in.
    const std::string nombre = NombreProducto(l.Producto);
    if (!nombre.empty()) {
        // Chosen again even when the editor shows it: the previous line's riders go.
        w.dbcProducto.MostrarTexto(nombre);
        w.dbcProducto_Change();
    } else {
        // A code with no catalogue name is set directly, without running the product change
        // handler.
        w.FijarProducto(l.Producto);
    }
    const std::string seguro = std::to_string(l.PlazoSeguro), pago = std::to_string(l.PlazoPago);
    // Product "6" takes its terms in the free text boxes. Every other product uses the payment and
    // term combos.
    if (Recortar(w.txtProducto.texto) == "6") {
        w.txtPago.texto = pago;
        w.txtPlazo.texto = seguro;
        w.txtPlazo_Change();
    } else {
        w.FijarPago(pago);
        w.dbcPago_LostFocus();
        // The insured term is set only when the combo does not already show it.
        if (Recortar(w.dbcPlazo.texto) != seguro) w.FijarPlazo(seguro);
    }
    // An increment of 0 is shown as a single space rather than "0".
    w.comIncremento.MostrarTexto(l.Incremento != 0 ? TextoNumero(l.Incremento) : " ");
    w.txtParticipacion.texto = TextoNumero(l.Participacion);
    w.txtSumaAsegurada.texto = l.SumaAsegurada.Texto();
    w.txtAnosCrecimiento.texto = std::to_string(l.AnosCrecimiento);
    if (Recortar(w.txtProducto.texto) == "6") {
        w.comPlan.MostrarTexto("Dotal");
        w.chkDotal.marcada = true;
    } else {
        w.ClasificarPlan();
    }
    // Its riders, each as the line holds it in its entries.
    const auto& cajas = CajasBeneficio();
    // Rider entries are indexed from 1 and capped at 10. Each trimmed id is matched against every
    // rider box, and an id matching no box shows nothing.
    for (int e = 1; e <= l.CantidadBeneficios && e <= 10; ++e)
        for (const CajaBeneficio& c : cajas)
            if (Recortar(l.Beneficio[static_cast<size_t>(e)]) == c.id) w.MostrarBeneficio(w.*c.caja);
}

// Leaves the editor read-only, with the product as a label. "&Agregar", the grid, "&Generar" and
// "&Borrar" are enabled, and the mode is back to 0.
void FlujoLineas::EstadoLineasGuardadas() {
    for (Control* c : std::initializer_list<Control*>{&w.txtProducto, &w.txtSumaAsegurada, &w.txtPlazo, &w.txtPago,
                                                      &w.txtAnosCrecimiento, &w.chkEdad, &w.txtParticipacion, &w.chkDotal,
                                                      &w.chkOrdinario, &w.comIncremento})
        c->habilitado = false;
    for (auto* ranuras : {&w.txtBeneficio, &w.txtBeneficioParticipacion})
        for (auto& c : *ranuras) c.habilitado = false;
    w.dbcProducto.visible = false;
    w.lblProducto.visible = true;
    w.butAgregar.visible = w.butAgregar.habilitado = true;
    w.butAceptar.visible = false;
    w.butCalcular.visible = w.butCancelar.visible = true;
    w.dbgProductosPaquete.habilitado = w.butGenerar.habilitado = w.butBorrar.habilitado = true;
    w.ModoEdicion = 0;
    for (Control* c : std::initializer_list<Control*>{&w.chkbit, &w.chkbpai, &w.chkma, &w.chkdi, &w.chkti, &w.chkenfgr,
                                                      &w.lblbit, &w.lblbpai, &w.lblma, &w.lbldi, &w.lblti, &w.lblenfgr})
        c->habilitado = false;
    if (w.dbcPago.visible) w.dbcPago.habilitado = false;
}

// Shows a quote opened from a file: the grid is rebuilt and the last line is loaded into the
// editor. With 3 lines, row 3 is selected and shown.
void FlujoLineas::MostrarCotizacionAbierta() {
    w.ReiniciarResultados();
    PrepararRejilla();
    RefrescarRejilla();
    const int n = tabla.NumLineasCotizacion;
    w.ModoEdicion = 0;
    // With no lines, the grid keeps only its header and the buttons stay as they were.
    if (n < 1) return;
    tabla.LineaSeleccionada = static_cast<int16_t>(n);
    w.dbgProductosPaquete.filaActual = n;
    MostrarLinea(n);
    // Several lines, or one line with less than the whole share, get the stored-lines layout with
    // the grid shown. A single line at 100 gets the layout "Ca&lcular" uses.
    if (n > 1 || Valor(w.txtParticipacion.texto) != 100) {
        EstadoLineasGuardadas();
        w.dbgProductosPaquete.visible = true;
    } else {
        // One line with the whole share, as "Ca&lcular" leaves it.
        w.butCalcular.visible = w.butCancelar.visible = true;
        w.butAceptar.visible = w.butAgregar.visible = false;
        w.dbgProductosPaquete.visible = false;
        w.dbgProductosPaquete.habilitado = w.butGenerar.habilitado = w.butBorrar.habilitado = true;
    }
    // Set again after the line is shown, so the mode ends at 0 whatever the handlers called along
    // the way left in it.
    w.ModoEdicion = 0;
}

// ---------------------------------------------------------------- clearing steps

void FlujoLineas::LimpiarPlan() {
    w.chkOrdinario.marcada = w.chkDotal.marcada = w.chkEdad.marcada = false;
    // Blanks the term controls the current product uses, so this must run before the product is
    // cleared.
    if (Recortar(w.txtProducto.texto) == "6") {
        w.txtPago.texto = " ";
        w.txtPlazo.texto = " ";
    } else {
        w.FijarPago(" ");
        w.FijarPlazo(" ");
    }
    w.comPlan.Limpiar();
    w.comIncremento.texto = " ";
    w.FijarEdadMenor("");
    w.txtParticipacion.texto.clear();
    w.List1.Limpiar();
    w.List1.visible = true;
    w.List1.habilitado = false;
}

void FlujoLineas::LimpiarRanuras() {
    for (auto* ranuras : {&w.txtBeneficio, &w.txtBeneficioParticipacion})
        for (auto& c : *ranuras) {
            c.texto.clear();
            c.habilitado = false;
        }
}

void FlujoLineas::LimpiarBeneficios() {
    for (app::Casilla* c : {&w.chkbit, &w.chkbpai, &w.chkma, &w.chkdi, &w.chkti, &w.chkenfgr, &w.Chkbitf, &w.Chkcat})
        c->marcada = false;
    // The riders' descriptions go with the ticks: none describes a rider no longer chosen.
    for (app::Panel* p : {&w.porInvalidez, &w.porAccidente, &w.porEnfermedad}) p->Mostrar(false);
    LimpiarRanuras();
}

// Empties the contribution amounts, where `ReiniciarAportaciones` sets them to "0".
void FlujoLineas::LimpiarMontosAportacion() {
    app::FrmAportaciones& a = w.Aportaciones();
    a.txtFondoFinal.texto.clear();
    a.txtmontoAportacion.texto.clear();
    a.txtNoPagos.texto.clear();
}

void FlujoLineas::LimpiarProducto() {
    w.FijarProducto("");
    w.dbcProducto.habilitado = w.dbcProducto.visible = true;
    w.dbcProducto.texto.clear();
    w.lblProducto.visible = w.lblProducto.habilitado = true;
    w.lblProducto.texto.clear();
}

void FlujoLineas::BloquearEntrada() {
    for (Control* c : std::initializer_list<Control*>{&w.txtProducto, &w.comPlan, &w.txtParticipacion, &w.comIncremento,
                                                      &w.dbcPago, &w.dbcPlazo, &w.List1, &w.txtedad_menor})
        c->habilitado = false;
    // Everything else is locked, but the product combo stays enabled so a new line starts from the
    // product.
    w.dbcProducto.habilitado = true;
}

void FlujoLineas::ReiniciarAportaciones() {
    app::FrmAportaciones& a = w.Aportaciones();
    a.txtNoPagos.texto = "0";
    a.txtTasaIncremento.texto = "0";
    w.comTipoIncremento.MostrarTexto("Aritmetico");
    a.txtmontoAportacion.texto = "0";
    a.txtFondoFinal.texto = "0";
    // Default tariff age range is 15 to 70, with the detailed view selected.
    w.txtEdadInicial.texto = "15";
    w.txtEdadFinal.texto = "70";
    w.optDetalle.seleccionado = true;
    w.optResumen.seleccionado = false;
}

// ---------------------------------------------------------------- buttons

void FlujoLineas::butAgregar_Click() {
    w.dbcPaquete.texto.clear();
    for (auto* ranuras : {&w.txtBeneficio, &w.txtBeneficioParticipacion})
        for (auto& c : *ranuras) c.texto.clear();
    w.butAgregar.visible = false;
    w.butAceptar.visible = w.butCancelar.visible = true;
    w.txtProducto.habilitado = true;
    w.dbcProducto.visible = w.dbcProducto.habilitado = true;
    w.lblProducto.visible = false;
    w.foco = "txtProducto";
    for (auto* ranuras : {&w.txtBeneficio, &w.txtBeneficioParticipacion})
        for (auto& c : *ranuras) c.habilitado = true;
    // Stored lines, "&Generar" and "&Borrar" are locked while a new line is being entered.
    w.dbgProductosPaquete.habilitado = w.butGenerar.habilitado = w.butBorrar.habilitado = false;
    for (Control* c : std::initializer_list<Control*>{&w.chkbit, &w.chkbpai, &w.chkma, &w.chkdi, &w.chkti, &w.chkenfgr,
                                                      &w.lblbit, &w.lblbpai, &w.lblma, &w.lbldi, &w.lblti, &w.lblenfgr})
        c->habilitado = true;
    for (app::Casilla* c : {&w.chkbit, &w.chkbpai, &w.chkma, &w.chkdi, &w.chkti, &w.chkenfgr}) c->marcada = false;
    // Runs after every rider tick has been enabled and unticked, so it starts from the full set.
    w.SoloBeneficiosTarifados();
    if (w.dbcPago.visible) w.dbcPago.habilitado = true;
    w.ModoEdicion = 1;
}

void FlujoLineas::butAceptar_Click() {
    // Riders are read from the form first, so the check and the stored line both see them.
    LlenarBeneficios(w);
    if (!ChequeoLinea(w)) return;
    if (Valor(w.txtParticipacion.texto) == 100) return;  // a whole share is stored by "Ca&lcular"
    // The first slot is judged by its name, not by the count. After "&Cancelar" or "&Borrar" clear
    // the names, the next line goes to slot 1.
    const bool primera = tabla.NombresLinea[1].empty();
    // With 2 lines stored the new one goes to slot 3. With 10 stored it would be 11, so the
    // message is shown and nothing is stored.
    const int posicion = primera ? 1 : tabla.NumLineasCotizacion + 1;
    if (posicion > 10) {
        w.Ui().MostrarMensaje(app::Informacion("La cotización admite como máximo 10 planes", "Validación"));
        return;
    }
    tabla.NumLineasCotizacion = static_cast<int16_t>(posicion);
    tabla.LineaSeleccionada = tabla.NumLineasCotizacion;
    tabla.NombresLinea[static_cast<size_t>(posicion)] = w.dbcProducto.texto;  // each line keeps its own name
    GuardarLinea(w, tabla, posicion, primera ? JuegoBanderas::PrimeraLinea : JuegoBanderas::LineasSiguientes, false);
    RefrescarRejilla();
    EstadoLineasGuardadas();
    // "&Aceptar" hides itself: the focus goes to the button shown in its place, the next step,
    // not to wherever the screen's order would take it ("&Nueva" clears the quote).
    w.foco = "butAgregar";
}

// Clears the lines and the plan but keeps the customer's data, which "&Borrar" also clears.
void FlujoLineas::butCancelar_Click() {
    // The engine's tables of the previous calculation are rebuilt by the next one.
    tabla.LineasCotizacion[1].CantidadBeneficios = tabla.LineasCotizacion[2].CantidadBeneficios = 0;
    tabla.NumLineasCotizacion = 0;
    VaciarRejilla();
    w.butCalcular.habilitado = true;
    ReiniciarAportaciones();
    // Runs before `LimpiarProducto`, because it reads the product code to choose which term
    // controls to blank.
    LimpiarPlan();
    LimpiarBeneficios();
    LimpiarProducto();
    // Runs after `ReiniciarAportaciones`, so the final fund, amount and number of payments end
    // empty while the increment rate stays "0".
    LimpiarMontosAportacion();
    BloquearEntrada();
    // The grid is emptied completely and then rebuilt with its 8 rows and headers.
    w.dbgProductosPaquete.Dimensionar(0, 0);
    PrepararRejilla();
    for (app::CuadroTexto* t : {&w.txtprimaneta, &w.txtderechopoliza, &w.txtTotal, &w.txt1erRecibo, &w.txtSubsecuentes,
                                &w.txtPagoFraccionado})
        t->texto.clear();
    w.butCalcular.visible = w.butCancelar.visible = true;
    w.butAgregar.visible = w.butAceptar.visible = false;
    w.Proceso().EdadPadreTutor = 0;
    for (app::Panel* p : {&w.planTemporal, &w.planTemporalAnual, &w.planVitalicio, &w.planDotal}) p->Mostrar(false);
    w.ModoEdicion = 1;
    w.txtProducto.habilitado = false;
    w.chkDotal.marcada = w.chkEdad.marcada = w.chkOrdinario.marcada = false;
    w.dbcProducto.visible = true;
    w.foco = "dbcProducto";
    w.dbgProductosPaquete.visible = false;
    w.dbgProductosCotizacion.Dimensionar(0, 0);
    // With every name empty, the next "&Aceptar" stores its line in slot 1.
    for (auto& n : tabla.NombresLinea) n.clear();
    w.txtEdad.habilitado = true;
}

void FlujoLineas::butBorrar_Click() {
    app::EstadoProceso& p = w.Proceso();
    p.AportFondoFinal = p.AportMonto = 0;
    p.AportNumPagos = 0;
    p.AportTasaIncremento = 0;
    for (app::Panel* panel : {&w.planTemporal, &w.planTemporalAnual, &w.planVitalicio, &w.planDotal}) panel->Mostrar(false);
    // Read before `butCotizador_Click`, which sets the product to "0", so the branch below still
    // follows the product being cleared.
    const bool educacional = Recortar(w.txtProducto.texto) == "6";
    if (!educacional)
        for (Control* c : std::initializer_list<Control*>{&w.chkbit, &w.chkbpai, &w.chkma, &w.chkdi, &w.chkti, &w.chkenfgr,
                                                          &w.Chkbitf, &w.Chkcat})
            c->habilitado = true;
    w.dbgProductosCotizacion.Dimensionar(0, 0);
    w.txtNumAge.texto.clear();
    w.comFormaPago.texto.clear();
    w.comFormaPago.seleccion = -1;
    w.comMoneda.texto.clear();
    w.comMoneda.seleccion = -1;
    // Also leaves tariff mode: `ModoTarifa` goes to 0 and the premium fields are shown again.
    butCotizador_Click();
    if (educacional) {
        w.fEducacionalVeralta.visible = false;
        w.FijarEdadMenor("");
        w.List1.Limpiar();
        w.txtPago.texto.clear();
        w.txtPlazo.texto.clear();
        w.txtPago.visible = w.txtPlazo.visible = false;
        w.dbcPago.visible = w.dbcPlazo.visible = true;
    }
    w.txtNombre.texto.clear();
    w.FijarEdad("");
    w.txtFechaNacimiento.texto.clear();
    w.comFuma.texto.clear();
    w.comFuma.seleccion = -1;
    w.comFuma_Click();  // nothing answered in the new quote
    w.comSexo.texto.clear();
    w.comSexo.seleccion = -1;
    w.chkRiesgoSelecto.marcada = false;
    w.txtExtraprimaOcupacional.texto = "0";
    w.txtExtraPrimaMedica.texto = "100";
    w.comFormaPago.MostrarTexto("Anual");
    if (w.Catalogo()) {
        auto& op = w.Catalogo()->datOpcionesGerenciales;
        op.MoverPrimero();
        // The interest rate is taken from the first record of the management options, when there
        // is one.
        if (op.HayActual()) w.txtTasaInteres.texto = op.Campo("Tasa de Interes Pesos").ComoTexto();
    }
    // Emptying the sum from here is no typing mistake: no "Ingresa un Numero".
    w.SuprimirAvisoSuma = true;
    w.FijarSumaAsegurada("");
    w.SuprimirAvisoSuma = false;
    w.FijarPrimaTotal("");
    w.txtAgente.texto.clear();
    w.dbcPaquete.texto.clear();
    tabla.LineasCotizacion[1].CantidadBeneficios = tabla.LineasCotizacion[2].CantidadBeneficios = 0;
    tabla.NumLineasCotizacion = 0;
    VaciarRejilla();
    ReiniciarAportaciones();
    LimpiarPlan();
    LimpiarBeneficios();
    LimpiarProducto();
    // Unlike "&Cancelar", the contribution amounts stay at the "0" that `ReiniciarAportaciones`
    // just set.
    BloquearEntrada();
    w.dbgProductosPaquete.Dimensionar(0, 0);
    PrepararRejilla();
    for (app::CuadroTexto* t : {&w.txtprimaneta, &w.txtderechopoliza, &w.txtTotal, &w.txt1erRecibo, &w.txtSubsecuentes})
        t->texto.clear();
    w.txtPagoFraccionado.texto = " ";
    w.butCalcular.visible = w.butCancelar.visible = true;
    w.butAgregar.visible = false;
    // Stay disabled until a line is stored again.
    w.butGenerar.habilitado = w.butBorrar.habilitado = false;
    for (Control* c : std::initializer_list<Control*>{&w.chkbit, &w.chkbpai, &w.chkma, &w.chkdi, &w.chkti, &w.chkenfgr})
        c->habilitado = false;
    // Overrides `BloquearEntrada`: a new quote starts from the customer's name, not the product.
    w.dbcProducto.habilitado = false;
    w.foco = "txtNombre";
    w.ModoEdicion = 1;
    w.chkDotal.marcada = w.chkEdad.marcada = w.chkOrdinario.marcada = false;
    w.dbgProductosPaquete.visible = false;
    for (auto& n : tabla.NombresLinea) n.clear();
}

void FlujoLineas::MostrarCamposPrima(bool visible) {
    for (Control* c : std::initializer_list<Control*>{&w.txtprimaneta, &w.txtPagoFraccionado, &w.txtderechopoliza,
                                                      &w.txtTotal, &w.txt1erRecibo, &w.txtSubsecuentes, &w.lblPrimaNeta,
                                                      &w.lblPagoFraccionado, &w.lblDerechoPoliza, &w.lblPrimaTotal,
                                                      &w.lbl1erRecibo, &w.lblSubsecuentes})
        c->visible = visible;
}

void FlujoLineas::MostrarRangoTarifa(bool visible) {
    for (Control* c : std::initializer_list<Control*>{&w.lblEdadInicial, &w.lblEdadFinal, &w.Frame4, &w.txtEdadInicial,
                                                      &w.txtEdadFinal})
        c->visible = visible;
}

// Enters tariff mode and hides the premium fields. The final age follows the insured term: 65
// gives 60, 60 gives 55, and an empty term gives 70. Any other term keeps the age already entered.
void FlujoLineas::butTarifas_Click() {
    tabla.ModoTarifa = 1;
    MostrarRangoTarifa(true);
    w.butTarifas.visible = false;
    w.butCotizador.visible = true;
    w.optResumen.seleccionado = true;
    w.optDetalle.seleccionado = false;
    MostrarCamposPrima(false);
    w.dbgProductosCotizacion.Dimensionar(0, 0);
    const std::string seguro = Recortar(w.dbcPlazo.texto);
    if (seguro == "65")
        w.txtEdadFinal.texto = "60";
    else if (seguro == "60")
        w.txtEdadFinal.texto = "55";
    else if (seguro.empty())
        w.txtEdadFinal.texto = "70";
}

// Returns to quote mode: the age range is hidden, the premium fields come back and the product is
// set to "0".
void FlujoLineas::butCotizador_Click() {
    tabla.ModoTarifa = 0;
    MostrarRangoTarifa(false);
    w.butTarifas.visible = true;
    w.butCotizador.visible = false;
    w.optResumen.seleccionado = false;
    w.optDetalle.seleccionado = true;
    w.chkcalc.marcada = false;
    MostrarCamposPrima(true);
    w.dbgProductosCotizacion.Dimensionar(0, 0);
    w.FijarProducto("0");
}

// A typed share (`clic` false) other than 100, above or below, shows the grid and "&Aceptar" and
// hides "Ca&lcular". Exactly 100 hides the grid and brings "Ca&lcular" back.
void FlujoLineas::CambioParticipacion(bool clic) {
    const double participacion = Valor(w.txtParticipacion.texto);
    if (!clic) {
        if (participacion != 100) {
            w.dbgProductosPaquete.visible = true;
            w.butAgregar.visible = false;
            w.butAceptar.visible = true;
            w.butCalcular.visible = w.butCancelar.visible = false;
        } else {
            w.dbgProductosPaquete.visible = false;
            w.butAgregar.visible = w.butAgregar.habilitado = false;
            w.butCalcular.visible = w.butCancelar.visible = true;
        }
    } else if (participacion < 100) {
        w.dbgProductosPaquete.visible = w.butAceptar.visible = true;
        w.butCalcular.visible = false;
        w.butCancelar.visible = true;
    } else if (participacion == 100) {
        w.butCancelar.visible = true;
        w.dbgProductosPaquete.visible = false;
    }
}

}  // namespace cv::cotizacion
