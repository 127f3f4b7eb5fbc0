/*
 * Holds the state and rules of the main quote window without any toolkit: plain controls whose
 * text, visible, enabled and ticked flags a view reads. The constructor lays out captions and
 * hides the management fields. Form_Load opens the catalogue, and Cargar resets the state shared
 * through EstadoProceso before setting the start state, then runs refrescar and AplicarPerfil in
 * that order. The Fijar* setters assign only a changed text and then run the field's change
 * handler, which applies the age, smoker and amount rules live. The LostFocus handlers check the
 * finished text, reformat it and point `foco` at the field to visit next.
 */
#include "app/cotizador.h"

#include <cmath>

#include "core/errores.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "data/arranque.h"
#include "data/errores.h"

namespace cv::app {

namespace {

// Builds one label per text, kept in the order given.
Panel Etiquetas(std::initializer_list<const char*> textos) {
    Panel p;
    for (const char* t : textos) p.etiquetas.push_back(Etiqueta{{true, false}, t});
    return p;
}

// A number too large to read is beyond every limit the rules test.
double Numero(const std::string& texto) { return ValorNumericoSeguro(texto, 1e300); }

}  // namespace

// An empty panel counts as hidden; a panel with any visible label counts as shown.
bool Panel::Visible() const {
    for (const auto& e : etiquetas)
        if (e.visible) return true;
    return false;
}

void Panel::Mostrar(bool v) {
    for (auto& e : etiquetas) e.visible = v;
}

// The contributions dialog gets the same interaction and process state as the window, so what it
// stores is read back through `proceso_`.
FrmCotizador::FrmCotizador(Interaccion& interaccion, EstadoProceso& proceso, std::filesystem::path carpetaAplicacion)
    : ui_(interaccion), proceso_(proceso), carpeta_(std::move(carpetaAplicacion)), aportaciones_(interaccion, proceso) {
    // The window as designed, before its start-up steps run.
    txtFechaNacimiento.longitudMaxima = 10;
    lblFechaFormato.texto = "dd/mm/aaaa";
    lblSumaAsegurada.texto = "Suma Asegurada";
    lblPrimaGlobal.texto = "Prima Global";
    comSexo.elementos = {"Femenino", "Masculino"};
    comSexo.MostrarTexto("Masculino");
    comFuma.elementos = {"No", "Si"};
    chkRiesgoSelecto.titulo = "Riesgo Selecto";
    txtExtraprimaOcupacional.texto = "0";
    txtExtraPrimaMedica.texto = "100";
    // The management fields start hidden. AplicarPerfil shows them again for roles other than
    // agents.
    for (Control* c : std::initializer_list<Control*>{&chkRiesgoSelecto, &txtExtraprimaOcupacional, &txtExtraPrimaMedica,
                                                      &txtTasaInteres, &comTipoIncremento, &txtSumaAsegurada,
                                                      &txtAnosCrecimiento, &dbcPaquete, &comPlan, &chkOrdinario, &chkEdad,
                                                      &chkDotal, &Text2, &chkcalc})
        c->visible = false;
    for (auto* t : {&txtBeneficio, &txtBeneficioParticipacion})
        for (auto& c : *t) c.visible = false;
    Frame4.titulo = "Salida";
    optDetalle.titulo = "Individual";
    optResumen.titulo = "Tarifa";
    txtEdadInicial.texto = "15";
    txtEdadFinal.texto = "70";
    lblEdadInicial.texto = "Edad Inicial";
    lblEdadFinal.texto = "Edad Final";
    cmdPrimasAdicionales.titulo = "S&i";
    butNo.titulo = "N&o";
    lblPlazoPago.texto = "Plazo de Pago";
    lblPlazoSeguro.texto = "Plazo de Seguro";
    lblParticipacion.texto = "% de Participacion";
    lblIncremento.texto = "% de Incremento";
    lblEdadInicialCaption.texto = "Edad Inicial";
    lblInteresFondo.texto = "Int. del Fondo %";
    fEducacionalVeralta.titulo = "Datos Educacional Veralta";
    lblEdadMenor.texto = "Edad del Menor";
    lblProductoEducacional.texto = "Producto";

    chkbit.titulo = lblbit.texto = "Exención de Pago de Primas por Invalidez";
    chkbpai.titulo = lblbpai.texto = "Pago Anticipado por Invalidez Total";
    chkma.titulo = lblma.texto = "Muerte Accidental";
    chkdi.titulo = lbldi.texto = "Doble Indemnización ";
    chkti.titulo = lblti.texto = "Triple Indemnización";
    chkenfgr.titulo = lblenfgr.texto = "Enfermedades Graves 25%";
    Chkbitf.titulo = lblbitf.texto = "BITF";
    Chkcat.titulo = lblcaf.texto = "CAF";

    planTemporal = Etiquetas({"Plan Temporal",
                              "Son Planes que deben ofrecerse al asegurador cuando este busca sólo protección por un "
                              "Período especifico de tiempo y a bajo costo.",
                              "Tipos de Planes", "1,5,10,15,20 Edad Alcanzada 60 años y Edad Alcanzada 65 años"});
    planTemporalAnual = Etiquetas({"Plan Temporal a 1 año",
                                   "Funcional tambien como instrumento de ahorro pues durante la vigencia del seguro se "
                                   "pueden comprar dotales a corto plazo con los cuales se forma un fondo de ahorro que "
                                   "otorga tasas de interés optimas"});
    planVitalicio = Etiquetas({"Plan Vitalicio",
                               "Son Seguros diseñados para quienes buscan una protección que se mantenga por toda la vida "
                               "o hasta el momento en que el asegurado transmute la protección de patrimonio.",
                               "Tipos de Planes", "Ordinario de Vida y Pago limitados a 20 años"});
    planDotal = Etiquetas({"Plan Dotal",
                           "Es un plan que brinda la protección por un periodo de tiempo especifico y que a la vez son un "
                           "instrumento de ahorro garantizado.",
                           "Tipos de Planes", "5,10,15,20,25, Edad Alcanzada 60 años y Edad Alcanzada 65 años"});
    lblBeneficiosAdicionales = Etiqueta{{true, false}, "Beneficios Adicionales"};
    porInvalidez = Etiquetas({"Por Invalidez",
                              " * Beneficio de exención de pago de primas por invalidez total y permanente (B.I.T).",
                              "*Beneficio de pago anticipado por invalidez total y permanente (B.P.A.I). Este beneficio se "
                              "cobra a edad real.",
                              "Los beneficios B.I.T. y B.P.A.I no se otorgan para planes Temporales 1 año"});
    porAccidente = Etiquetas({"Por Accidente", " * Beneficio por Muerte Accidente (M.A.)",
                              " * Doble Indemnización y perdidas Organicas  (D.I.)",
                              " * Triple indemnización por Muerte Colectiva (T.I.)"});
    porEnfermedad = Etiquetas(
        {"Por Enfermedad",
         " * Beneficio de Enfermedades Graves (E.G). Cobertura equivalente al 25% de la suma asegurada básica con un "
         "maximo de 400,000 pesos, este beneficio tiene suma asegurada propia por lo tanto en caso de operar no "
         "disminuye el monto del beneficio básico.",
         " * Beneficio de enfermedad terminal(Este beneficio se otorga sin costo alguno y cubre el 30% de la "
         "sumaasegurada con un máximo de 180 salarios mínimosmensuales del D.F. Este beneficio al operar disminuye el "
         "monto del benefico básico."});

    butCalcular.titulo = "Ca&lcular";
    butCancelar.titulo = "&Cancelar";
    butAceptar.titulo = "&Aceptar";
    butCalcular1.titulo = "Calcular.";
    butCotizador.titulo = "Cotizador ";
    butTarifas.titulo = "Generador Tarifas";
    lblPrimaNeta.texto = "Prima neta";
    lblPagoFraccionado.texto = " Pago Fraccionado";
    lblDerechoPoliza.texto = "Derecho de Poliza";
    lblPrimaTotal.texto = "Prima Total";
    lbl1erRecibo.texto = "1er Recibo";
    lblSubsecuentes.texto = "Subsecuentes";
    butAgregar.titulo = "Ag&regar";
    butEditar.titulo = "Editar";
    butEliminar.titulo = "Eliminar";
    butGenerar.titulo = "&Generar";
    butBorrar.titulo = "&Nueva";
    Command1.titulo = "&Salir";
    mnuBaseDatos.titulo = "&Base de Datos";
    mnuAbrir.titulo = "&Abrir";
    mnuGuardar.titulo = "&Guardar";
    mnuGuardarComo.titulo = "Guardar &Como";
    mnuSalir.titulo = "&Salir";
    mnuAyuda.titulo = "A&yuda";
    Text1.habilitado = false;
    Text1.texto = "Veralta Seguros de Vida, S.A.B. - Paseo de la Reforma 350, Col. Juárez, México, D.F. - Tel. (55) 5000 0000";
}

void FrmCotizador::Form_Load(const Fecha& hoy) {
    // Steps 1 and 2 (splash, payment-term list unchanged) belong to the view.
    datos::BaseAbierta base = datos::AbrirBaseDatosDeCarpeta(carpeta_);
    // With no catalogue the message is shown and loading still goes on with an empty one.
    // BeneficioTarifado then treats every rider as rated.
    if (!base.catalogo) MostrarMensaje(Simple(base.mensaje));
    Cargar(hoy, std::move(base.catalogo), carpeta_ / datos::kArchivoBaseDatos);
}

// Takes a catalogue already read and uses the path stored inside it, with no look at the
// application folder.
void FrmCotizador::Form_Load(const Fecha& hoy, const datos::CatalogoProductos& vinculado) {
    Cargar(hoy, vinculado, vinculado.ruta);
}

void FrmCotizador::Cargar(const Fecha& hoy, std::optional<datos::CatalogoProductos> catalogo,
                          const std::filesystem::path& ruta) {
    RutaBaseDatos = ruta;
    RutaManual = carpeta_ / "MANUAL DE USUARIO.pps";
    // A main window opened afresh (another agent, after logging in again) starts without the
    // contributions and the tutor's age of the window before it: they live in the process.
    proceso_.AportNumPagos = 0;
    proceso_.AportMonto = proceso_.AportFondoFinal = 0;
    proceso_.AportTasaIncremento = 0;
    proceso_.EdadPadreTutor = 0;
    proceso_.EdadContratante = Currency();
    catalogo_ = std::move(catalogo);
    // The rate stays "18" when there is no catalogue or the management options table has no first
    // row. Otherwise it takes the peso interest field of that first row.
    txtTasaInteres.texto = "18";
    if (catalogo_) {
        datos::RecordSet& op = catalogo_->datOpcionesGerenciales;
        op.MoverPrimero();
        if (op.HayActual()) txtTasaInteres.texto = op.Campo("Tasa de Interes Pesos").ComoTexto();
    }

    // Row 0 holds the column headers, so package products start at row 1, the row
    // HayCotizacionEnPantalla checks.
    dbgProductosPaquete.Dimensionar(5, 4);
    const char* encabezados[] = {"Nombre", "% Participación", "P. Seguro", "P.Pago"};
    const int anchos[] = {1500, 1500, 1000, 1000};
    for (int c = 0; c < 4; ++c) {
        dbgProductosPaquete.Celda(0, c) = encabezados[c];
        dbgProductosPaquete.anchos[static_cast<size_t>(c)] = anchos[c];
    }

    comFormaPago.elementos = {"Mensual", "Trimestral", "Semestral", "Anual"};
    comTipoIncremento.elementos = {"Aritmetico", "Geometrico"};
    comMoneda.elementos = {"Pesos", "Dólares"};
    comFormaPago.MostrarTexto("Anual");
    comTipoIncremento.MostrarTexto("Aritmetico");
    optDetalle.seleccionado = true;
    optResumen.seleccionado = false;

    // Start state.
    for (Control* c : std::initializer_list<Control*>{&txtProducto, &dbcProducto, &dbcPago, &dbcPlazo, &comPlan,
                                                      &txtParticipacion, &comIncremento, &lblIncremento, &List1,
                                                      &txtedad_menor})
        c->habilitado = false;
    txtPago.visible = txtPlazo.visible = false;
    dbgProductosPaquete.visible = false;
    for (Panel* p : {&planTemporal, &planTemporalAnual, &planVitalicio, &planDotal, &porInvalidez, &porAccidente, &porEnfermedad})
        p->Mostrar(false);
    lblBeneficiosAdicionales.visible = false;
    for (Control* c : std::initializer_list<Control*>{&chkbit, &chkbpai, &chkma, &chkdi, &chkti, &chkenfgr, &Chkbitf, &Chkcat,
                                                      &lblbit, &lblbpai, &lblma, &lbldi, &lblti, &lblenfgr, &lblbitf, &lblcaf})
        c->habilitado = false;
    fEducacionalVeralta.visible = fEducacionalVeralta.habilitado = false;
    comMoneda.habilitado = true;
    for (Boton* b : {&butCalcular, &butCancelar}) b->visible = b->habilitado = true;
    for (Boton* b : {&butAceptar, &butCalcular1, &butNo, &butCotizador}) b->visible = false;
    for (Boton* b : {&butAgregar, &butEditar, &butEliminar}) b->visible = b->habilitado = false;
    butGenerar.habilitado = butBorrar.habilitado = false;
    for (Control* c : std::initializer_list<Control*>{&lblEdadInicial, &lblEdadFinal, &txtEdadInicial, &txtEdadFinal, &Frame4})
        c->visible = false;
    mnuAbrir.habilitado = mnuGuardar.habilitado = mnuGuardarComo.habilitado = false;
    mnuBaseDatos.habilitado = false;
    cmdPrimasAdicionales.visible = true;

    lbldate.texto = FechaCorta(hoy);
    ModoEdicion = 1;
    // With the age still empty, refrescar only runs SoloBeneficiosTarifados, and that skips the
    // riders just disabled.
    refrescar();
    AplicarPerfil();
}

// For example, "Agentes" hides the database menu and the management fields; "Oficina" shows both
// and enables the menu; an empty role shows the menu disabled and hides the fields.
void FrmCotizador::AplicarPerfil() {
    // Agents see the quote only; other roles (office staff) may choose another product database
    // and reach the management fields.
    // Without a known role the window stays as designed: the menu entry shown but disabled.
    const bool agente = PerfilUsuario == "Agentes";
    const bool gestion = !PerfilUsuario.empty() && !agente;
    mnuBaseDatos.visible = !agente;
    mnuBaseDatos.habilitado = gestion;
    for (Control* c : std::initializer_list<Control*>{&chkRiesgoSelecto, &txtExtraprimaOcupacional, &txtExtraPrimaMedica,
                                                      &txtTasaInteres})
        c->visible = gestion;
}

void FrmCotizador::mnuBaseDatos_Click() {
    auto elegido = ui_.ElegirBaseDatos();
    // Nothing happens when the dialog returns nothing or an empty path.
    if (!elegido || elegido->empty()) return;
    // The chosen file replaces the catalogue only when it can be read whole.
    try {
        datos::CatalogoProductos nuevo = datos::VincularCatalogo(*elegido);
        catalogo_ = std::move(nuevo);
    } catch (const datos::ErrorBaseDatos& e) {
        // On a read failure the previous catalogue, path and buttons are kept. Only ErrorBaseDatos
        // is caught here; other exceptions leave this method.
        MostrarMensaje(Simple(e.what()));
        return;
    }
    RutaBaseDatos = *elegido;
    for (Control* c : std::initializer_list<Control*>{&butGenerar, &butBorrar, &mnuAbrir, &mnuGuardar, &mnuGuardarComo})
        c->habilitado = true;
}

// Text made only of spaces does not count. A package grid counts once row 1 has a product name.
bool FrmCotizador::HayCotizacionEnPantalla() const {
    for (const CuadroTexto* t : {&txtNombre, &txtEdad, &txtSumaAseguradaGlobal, &txtPrimaTotal, &txtProducto})
        if (!Recortar(t->texto).empty()) return true;
    return dbgProductosPaquete.filas > 1 && !dbgProductosPaquete.Celda(1, 0).empty();
}

void FrmCotizador::Salir() {
    if (HayCotizacionEnPantalla() &&
        !ui_.Preguntar(Pregunta("La cotización que está en pantalla se perderá. ¿Desea salir del Cotizador de Vida?",
                                "Salir")))
        return;
    // Only sets the flag; the window is closed by whatever reads `terminar_`.
    terminar_ = true;
}

void FrmCotizador::mnuAyuda_Click() { ui_.AbrirDocumento(RutaManual); }

double FrmCotizador::ValorEdad() const { return Numero(txtEdad.texto); }

// ---------------------------------------------------------------- insured data

void FrmCotizador::txtNombre_LostFocus() { txtNombre.texto = Mayusculas(txtNombre.texto); }
void FrmCotizador::txtAgente_LostFocus() { txtAgente.texto = Mayusculas(txtAgente.texto); }
// Whatever agent number was typed, the agent field is overwritten with the fixed company name.
void FrmCotizador::txtNumAge_LostFocus() { txtAgente.texto = "Veralta,S.A.B."; }

// The guard also ends the recursion of txtEdad_Change, whose FijarEdad("") reruns the handler once
// with the empty text; a further FijarEdad("") returns at once.
void FrmCotizador::FijarEdad(const std::string& texto) {
    // Setting a box to the text it holds is no change: its change rules do not run.
    if (txtEdad.texto == texto) return;
    txtEdad.texto = texto;
    txtEdad_Change();
}

// Every accepted age enables the six main riders, then unticks all eight and clears the results.
// refrescar at the end applies again the adult, educational and rated-only rules. Age 70 is
// accepted and 71 is refused.
void FrmCotizador::txtEdad_Change() {
    const double a = ValorEdad();
    txtedad_menor.habilitado = true;
    habbenef();
    if (a >= 71) {
        MostrarMensaje(Informacion("La Edad Máxima de aceptación  es de 70 de años.", "Validación"));
        // The prospect's name stays: only the refused age and the date that gave it go.
        txtFechaNacimiento.texto.clear();
        FijarEdad("");
    } else {
        if (foco == "txtEdad") txtFechaNacimiento.texto.clear();
        DesmarcarBeneficios();
        // Age 18 falls in the minor branch here: the minor field is set to "18" and the smoker
        // answer is forced to "No". Being over 17, it is still recorded as the contracting party's
        // age below.
        if (a >= 19) {
            FijarEdadMenor(" ");
            // An adult keeps the answer the person gave: an age typed key by key passes through
            // a minor's one-digit prefix, which answered "No" for the moment.
            if (fumaPorMenor_) {
                if (!fumaElegido_.empty()) comFuma.MostrarTexto(fumaElegido_);
                fumaPorMenor_ = false;
            }
        } else {
            FijarEdadMenor(txtEdad.texto);
            txtedad_menor.habilitado = false;
            if (!fumaPorMenor_) fumaElegido_ = comFuma.texto;
            fumaPorMenor_ = true;
            comFuma.MostrarTexto("No");
        }
        // An age of 17 or less leaves the contracting party's age from earlier.
        if (a > 17) proceso_.EdadContratante = Currency::DesdeDouble(a);
        if (Recortar(txtProducto.texto) == "6") ReglasEducacionalBeneficios();
        if (!txtNombre.texto.empty() && !txtEdad.texto.empty()) comMoneda.habilitado = true;
        ReiniciarResultados();
    }
    refrescar();
}

void FrmCotizador::comFuma_Click() {
    // The person's own answer: no age typed afterwards changes it back.
    fumaPorMenor_ = false;
    fumaElegido_ = comFuma.texto;
}

void FrmCotizador::txtEdad_LostFocus() {
    const double a = ValorEdad();
    // The adult limit here is 18, not the 19 of the change handler, so leaving the field with 18
    // clears the minor field the change set.
    if (a >= 18) {
        FijarEdadMenor(" ");
    } else {
        FijarEdadMenor(txtEdad.texto);
        txtedad_menor.habilitado = false;
    }
    // Unlike the change handler, the age is stored for minors too. A value of a million or more in
    // size, such as the 1e300 of an unreadable number, is stored as 0.
    proceso_.EdadContratante = Currency::DesdeDouble(std::fabs(a) < 1e6 ? a : 0);
    const std::string producto = Recortar(txtProducto.texto);
    if (!producto.empty()) {
        const double c = Numero(producto);
        // Products 7 to 10 take none of the six main riders, so they are disabled whatever age was
        // typed.
        if (c >= 7 && c <= 10)
            for (Control* b : std::initializer_list<Control*>{&chkbit, &chkbpai, &chkma, &chkdi, &chkti, &chkenfgr})
                b->habilitado = false;
    } else if (foco != "txtFechaNacimiento") {
        // On to the smoker's answer, unless the person is going to give the birth date instead.
        foco = "comFuma";
    }
}

void FrmCotizador::txtFechaNacimiento_LostFocus(const Fecha& hoy) {
    // An unreadable date with no age asks for either. Beside an age, a non-empty unreadable text
    // is refused, and an empty one is left alone.
    auto fecha = LeerFecha(txtFechaNacimiento.texto);
    if (!fecha) {
        if (Recortar(txtEdad.texto).empty()) {
            MostrarMensaje(Simple("Introduzca una fecha valida o Edad"));
            txtFechaNacimiento.texto.clear();
        } else if (!Recortar(txtFechaNacimiento.texto).empty()) {
            // Beside an age, a text that is no date ("31/02/1990") would be kept and saved into
            // a quote file that cannot be opened again: refused as a day still to come is.
            MostrarMensaje(Simple("fecha invalida verifique"));
            txtFechaNacimiento.texto.clear();
            foco = "txtFechaNacimiento";
        }
        return;
    }
    if (*fecha > hoy) {
        MostrarMensaje(Simple("fecha invalida verifique"));
        txtFechaNacimiento.texto.clear();
        foco = "txtFechaNacimiento";
        return;
    }
    const int edad = EdadCumplida(*fecha, hoy);
    const std::string anterior = foco;
    // txtEdad_Change clears the birth date unless `foco` names this field, so it is switched for
    // the call and restored afterwards.
    foco = "txtFechaNacimiento";  // the age rules keep the date when the change comes from it
    FijarEdad(std::to_string(edad));
    foco = anterior;
    // For example, an age of 75 is first refused inside FijarEdad, which clears both fields. This
    // branch then shows its own message, and its FijarEdad("") returns at once because the age is
    // already empty.
    if (edad >= 18) {
        if (edad <= 70) {
            txtedad_menor.habilitado = true;
            FijarEdadMenor("");
        } else {
            MostrarMensaje(Informacion("La Edad Máxima para contratar estos Servicios es de 70", "Validación"));
            txtFechaNacimiento.texto.clear();
            FijarEdad("");
        }
    } else {
        FijarEdadMenor(std::to_string(edad));
        txtedad_menor.habilitado = false;
    }
}

void FrmCotizador::FijarSumaAsegurada(const std::string& texto) {
    // Setting a box to the text it holds is no change: its change rules do not run.
    if (txtSumaAseguradaGlobal.texto == texto) return;
    txtSumaAseguradaGlobal.texto = texto;
    txtSumaAseguradaGlobal_Change();
}

void FrmCotizador::FijarPrimaTotal(const std::string& texto) {
    // Setting a box to the text it holds is no change: its change rules do not run.
    if (txtPrimaTotal.texto == texto) return;
    txtPrimaTotal.texto = texto;
    txtPrimaTotal_Change();
}

// Prima Global is offered only while the sum reads as zero. "0" enables it, while "1,000,000"
// gives 1000000 and disables it.
void FrmCotizador::txtSumaAseguradaGlobal_Change() {
    // While it is typed a number may pass through texts that are none yet ("1,", "1,00"):
    // only a text no more keys can make a number is refused here; the rest waits until the
    // field is left.
    if (!PuedeSerNumero(txtSumaAseguradaGlobal.texto)) RechazarSuma();
    const bool cero = Numero(Reemplazar(txtSumaAseguradaGlobal.texto, ",", "")) == 0;
    txtPrimaTotal.habilitado = lblPrimaGlobal.habilitado = cero;
}

// The flag is raised around the clearing so that the nested change handler, if it refuses again,
// shows no second message.
void FrmCotizador::RechazarSuma() {
    if (!SuprimirAvisoSuma) MostrarMensaje(Simple("Ingresa un Numero"));
    SuprimirAvisoSuma = true;
    FijarSumaAsegurada("");
    SuprimirAvisoSuma = false;
}

// The two amounts exclude each other: a typed global premium disables the sum box, and clearing it
// enables the sum again.
void FrmCotizador::txtPrimaTotal_Change() {
    const bool vacia = txtPrimaTotal.texto.empty();
    txtSumaAseguradaGlobal.habilitado = lblSumaAsegurada.habilitado = vacia;
}

// A number, with or without thousands separators or an exponent, shown in the field's format;
// any other text, or a number too large to show, stays as typed.
static void Reformatear(CuadroTexto& campo, std::string_view patron) {
    // The catch keeps the typed text when Formatear throws on a value it cannot show.
    if (!EsNumerico(campo.texto)) return;
    try {
        campo.texto = Formatear(ValorNumerico(Reemplazar(campo.texto, ",", "")), patron);
    } catch (const std::exception&) {
    }
}

// An amount the window's money type cannot hold is refused where it is typed, naming the field.
static bool CabeEnImporte(const std::string& texto) {
    // The absolute value is compared, so large negative amounts are refused too. Text too large to
    // read takes 1e300 and fails.
    return std::fabs(ValorNumericoSeguro(Reemplazar(texto, ",", ""), 1e300)) <= 922337203685477.0;
}
static const char* const kMaximoImporte = "922,337,203,685,477.00";

// Checked in order: not a number, then too large for the money type, then formatted with kF2. The
// too-large path clears the field with the suppression flag, so only its own message shows.
void FrmCotizador::txtSumaAseguradaGlobal_LostFocus() {
    // The finished text: a number whole, its thousands in groups of three, or nothing.
    if (!Recortar(txtSumaAseguradaGlobal.texto).empty() && !EsNumerico(txtSumaAseguradaGlobal.texto)) {
        RechazarSuma();
        foco = "txtSumaAseguradaGlobal";
        return;
    }
    if (!CabeEnImporte(txtSumaAseguradaGlobal.texto)) {
        MostrarMensaje(Informacion(std::string("La Suma Asegurada es mayor que la máxima que el programa puede tomar (") +
                                       kMaximoImporte + ").",
                                   "Validación"));
        SuprimirAvisoSuma = true;
        FijarSumaAsegurada("");
        SuprimirAvisoSuma = false;
        foco = "txtSumaAseguradaGlobal";
        return;
    }
    Reformatear(txtSumaAseguradaGlobal, kF2);
}

// Same steps as the sum with kF1. No suppression flag is needed because txtPrimaTotal_Change shows
// no message.
void FrmCotizador::txtPrimaTotal_LostFocus() {
    if (!Recortar(txtPrimaTotal.texto).empty() && !EsNumerico(txtPrimaTotal.texto)) {
        MostrarMensaje(Simple("Ingresa un Numero"));
        FijarPrimaTotal("");
        foco = "txtPrimaTotal";
        return;
    }
    if (!CabeEnImporte(txtPrimaTotal.texto)) {
        MostrarMensaje(Informacion(std::string("La Prima Global es mayor que la máxima que el programa puede tomar (") +
                                       kMaximoImporte + ").",
                                   "Validación"));
        FijarPrimaTotal("");
        foco = "txtPrimaTotal";
        return;
    }
    Reformatear(txtPrimaTotal, kF1);
}

// ---------------------------------------------------------------- contributions

void FrmCotizador::cmdPrimasAdicionales_Click() {
    // `abierto` is set before the dialog is shown. The window's buttons change later through
    // AportacionesAceptadas.
    aportaciones_.abierto = true;
    ui_.MostrarAportaciones(aportaciones_);
    // The dialog's own buttons decide what the main window offers afterwards.
}

// Results other than these two leave both buttons as they were.
void FrmCotizador::AportacionesAceptadas(FrmAportaciones::Resultado r) {
    if (r == FrmAportaciones::Resultado::ConAportaciones) {
        butNo.visible = true;
        cmdPrimasAdicionales.visible = false;
    } else if (r == FrmAportaciones::Resultado::SinAportaciones) {
        butNo.visible = false;
        cmdPrimasAdicionales.visible = true;
    }
}

// Clears the contributions kept in the process and in the dialog, and restores the defaults Cargar
// and the constructor set: arithmetic increase, tariff ages 15 to 70 and individual output.
void FrmCotizador::butNo_Click() {
    butNo.visible = false;
    cmdPrimasAdicionales.visible = true;
    proceso_.AportFondoFinal = 0;
    proceso_.AportMonto = 0;
    proceso_.AportNumPagos = 0;
    proceso_.AportTasaIncremento = 0;
    aportaciones_.Reiniciar();
    comTipoIncremento.MostrarTexto("Aritmetico");
    txtEdadInicial.texto = "15";
    txtEdadFinal.texto = "70";
    optDetalle.seleccionado = true;
    optResumen.seleccionado = false;
}

// ---------------------------------------------------------------- riders by age

void FrmCotizador::habbenef() {
    // Enables only the six main riders and their labels; BITF and CAF are left as they are.
    for (Control* c : std::initializer_list<Control*>{&chkbit, &chkbpai, &chkma, &chkdi, &chkti, &chkenfgr, &lblbit,
                                                      &lblbpai, &lblma, &lbldi, &lblti, &lblenfgr})
        c->habilitado = true;
}

void FrmCotizador::deshabilitabyc() {
    for (Control* c : std::initializer_list<Control*>{&Chkbitf, &Chkcat, &lblbitf, &lblcaf}) c->habilitado = false;
}

// Unticks all eight boxes directly, without their click handlers, so the description panels and
// exclusions keep their last state. The rider amount fields are emptied and disabled.
void FrmCotizador::DesmarcarBeneficios() {
    for (Casilla* c : {&chkbit, &chkbpai, &chkma, &chkdi, &chkti, &chkenfgr, &Chkbitf, &Chkcat}) c->marcada = false;
    for (auto* t : {&txtBeneficio, &txtBeneficioParticipacion})
        for (auto& c : *t) {
            c.texto.clear();
            c.habilitado = false;
        }
}

void FrmCotizador::ReglasEducacionalBeneficios() {
    // Only minors swap to the educational riders; for older ages nothing changes here.
    if (ValorEdad() <= 17) {
        for (Control* c : std::initializer_list<Control*>{&Chkbitf, &Chkcat, &lblbitf, &lblcaf}) c->habilitado = true;
        for (Control* c : std::initializer_list<Control*>{&chkbit, &chkbpai, &chkma, &chkdi, &chkti, &chkenfgr, &lblbit,
                                                          &lblbpai, &lblma, &lbldi, &lblti, &lblenfgr})
            c->habilitado = false;
    }
}

// An empty age changes no rider here. Over 17 turns on the main riders and turns off BITF/CAF. A
// minor with product "6" gets only BITF/CAF, for example age 10. Any other minor gets the main
// riders with BITF/CAF untouched. SoloBeneficiosTarifados runs last, so a box just enabled may
// still be withdrawn for lack of a rate.
void FrmCotizador::refrescar() {
    if (!Recortar(txtEdad.texto).empty()) {
        const double a = ValorEdad();
        if (a > 17) {
            habbenef();
            deshabilitabyc();
        } else if (Recortar(txtProducto.texto) == "6") {
            ReglasEducacionalBeneficios();
        } else {
            habbenef();
        }
    }
    SoloBeneficiosTarifados();
}

// Empties the six premium result boxes and shrinks the quote grid to 0 rows and 0 columns.
void FrmCotizador::ReiniciarResultados() {
    for (CuadroTexto* t : {&txtprimaneta, &txtPagoFraccionado, &txtderechopoliza, &txtTotal, &txt1erRecibo, &txtSubsecuentes})
        t->texto.clear();
    dbgProductosCotizacion.Dimensionar(0, 0);
}

}  // namespace cv::app
