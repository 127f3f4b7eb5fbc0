/*
 * Builds the main quote window in Qt and binds every widget to its counterpart in the
 * app::FrmCotizador model through the `enlace` binder. The model and three helpers drive the
 * window: the line flow (FlujoLineas), the quote file (ArchivoCotizacion) and the calculation run
 * (CorridaCalculo). Construction follows a fixed order: hook the window into `ui_`, create the
 * flow and then the file, prepare the run, build the widgets, wire them, then refresh from the
 * model. The calculation run is rebuilt only when "&Base de Datos" changes the database path.
 * After bound events the binder's `despues` hook can end the application, and closing the window
 * emits `cerrada`.
 */
#include "gui/vista_cotizador.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/arranque.h"
#include "gui/vista_estudio.h"
#include "gui/vista_tarifa.h"

namespace cv::gui {

namespace {

// Numeric fields are right-aligned so that amounts and ages line up at their last digit.
QLineEdit* Campo(QWidget* padre, bool numero = false) {
    auto* e = new QLineEdit(padre);
    if (numero) e->setAlignment(Qt::AlignRight);
    return e;
}

// The combo asks for room for six characters (plus an icon) rather than for its longest item, so
// long catalogue entries do not widen the frames.
QComboBox* Combo(QWidget* padre) {
    auto* c = new QComboBox(padre);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    return c;
}

// autoDefault is off, so a button that gets the focus does not become the one that Enter presses.
QPushButton* Boton(QWidget* padre) {
    auto* b = new QPushButton(padre);
    b->setAutoDefault(false);
    return b;
}

// Plain text, so the caption shows as written even if it holds characters Qt would read as rich
// text.
QLabel* Titulo(const char* texto, QWidget* padre) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The description labels, wrapped to the panel's width. Its height is the one its labels take
// at the width it has: a layout would otherwise ask for the height they take at their
// narrowest, and the window would scroll for nothing.
class PanelDescripciones : public QWidget {
public:
    using QWidget::QWidget;
    // The panel gives no height-for-width of its own; it reports the height it needs at its
    // current width through the two size hints below.
    bool hasHeightForWidth() const override { return false; }
    // The minimum width is 160 px, and the height is the one the labels need at the current width.
    QSize minimumSizeHint() const override { return QSize(160, Alto()); }
    QSize sizeHint() const override { return QSize(320, Alto()); }

protected:
    // When a change of width changes the wrapped height (say 200 px tall at 320 px wide, 260 px at
    // 200 px wide), updateGeometry makes the parent layout read the new hints. alto_ keeps the
    // last height so that a resize which leaves the height as it was asks for nothing.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (Alto() != alto_) updateGeometry();
        alto_ = Alto();
    }
    // A bound label that gets new text makes the panel's layout post a LayoutRequest, and the new
    // height is passed up from here.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::event(e);
    }

private:
    // The width never goes below 160 px, so the panel is not measured at zero width before it has
    // been laid out. Without a layout the height is 0.
    int Alto() const { return layout() ? layout()->heightForWidth(std::max(width(), 160)) : 0; }
    // Starts at -1, so the first resize always updates the geometry.
    int alto_ = -1;
};

// The window's content inside its scroll area. A scroll area gives content whose layout has a
// height for its width the preferred height for it (the grids at full size) and would scroll
// on a screen where everything fits at the minimum: the layout sits one level down, and the
// scroll area sees only its minimum.
class Contenido : public QWidget {
public:
    // Contenido has no layout of its own: the window's grid is set on `interior`.
    explicit Contenido(QWidget* padre) : QWidget(padre), interior(new QWidget(this)) {}
    QWidget* interior;
    // Both hints are the interior's minimum. Because the scroll area resizes its widget, it
    // scrolls only when the window is smaller than that minimum.
    QSize minimumSizeHint() const override { return interior->minimumSizeHint(); }
    QSize sizeHint() const override { return interior->minimumSizeHint(); }

protected:
    // With no layout on Contenido, the interior is made to fill it by hand on every resize.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        interior->setGeometry(rect());
    }
    // A change in the interior's hints reaches this widget as a LayoutRequest. updateGeometry
    // passes it on to the scroll area.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::event(e);
    }
};

QGroupBox* Grupo(const char* titulo, QWidget* padre) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), padre);
    return g;
}

QTableWidget* Rejilla(QWidget* padre) {
    auto* t = new QTableWidget(padre);
    t->horizontalHeader()->setHighlightSections(false);
    t->setAlternatingRowColors(true);
    return t;
}

}  // namespace

// `enlace` is built on the model's focus state. The three members after it are references that
// must outlive this window.
VistaCotizador::VistaCotizador(app::FrmCotizador& w, InteraccionQt& ui, app::SistemaAgentes* agentes, QWidget* padre)
    : QMainWindow(padre), enlace(&w.foco), w_(w), ui_(ui), agentes_(agentes) {
    setObjectName("frmCotizador");
    setWindowTitle("Cotizador de Vida");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The default way to end the application is to leave the event loop with code 0. `despues`
    // calls it.
    terminar = [] { QCoreApplication::exit(0); };
    // Message boxes and dialogs shown through `ui_` are parented to this window from here on.
    ui_.propietario = this;
    // Status bar messages stay for 15000 ms, which is 15 seconds.
    ui_.avisar = [this](const QString& t) { statusBar()->showMessage(t, 15000); };
    // A value the binder fails to apply reaches the user as a plain message box.
    enlace.alFallar = [this](const std::string& t) { ui_.MostrarMensaje(app::Simple(t)); };
    // The flow is created before the file handler, which is given a reference to it.
    flujo_ = std::make_unique<cotizacion::FlujoLineas>(w_);
    archivo_ = std::make_unique<cotizacion::ArchivoCotizacion>(w_, *flujo_);
    // The run needs `flujo_`, and it is prepared before the widgets exist.
    PrepararCorrida();
    Construir();
    Enlazar();
    // Runs only after Construir and Enlazar, so every bound widget is there to take the model's
    // state.
    enlace.Refrescar();
    txtNombre->setFocus();
}

VistaCotizador::~VistaCotizador() {
    // The pointer is cleared only if it still points here, since another window may have set
    // itself as owner in the meantime.
    if (ui_.propietario == this) ui_.propietario = nullptr;
    // The status-bar callback captures this window, so it must not outlive it.
    ui_.avisar = nullptr;
}

void VistaCotizador::PrepararCorrida() {
    // The engine reads the catalogue bound to the window: a new one chosen through
    // "&Base de Datos" gets an engine of its own.
    corrida_.reset();
    // The path is recorded even when there is no catalogue, so the menu handler can tell later
    // whether the database really changed.
    baseDeCorrida_ = w_.RutaBaseDatos;
    if (!w_.Catalogo()) return;
    // The engine gets a CatalogoMotor built from the window's current catalogue, held as a shared
    // const object.
    corrida_ = std::make_unique<cotizacion::CorridaCalculo>(w_, *flujo_,
                                                            std::make_shared<const CatalogoMotor>(*w_.Catalogo()));
    // The run calls back into this window to show the study and the rate sheet as modal dialogs.
    corrida_->MostrarEstudio = [this](Calculo& motor) { MostrarEstudio(motor); };
    corrida_->MostrarHojaTarifa = [this](const Calculo& motor, const ResultadoCalculo& r) { MostrarHojaTarifa(motor, r); };
}

void VistaCotizador::Calcular(bool generar) {
    // There is no engine until a catalogue is loaded.
    if (!corrida_) {
        ui_.MostrarMensaje(app::Simple(std::string(datos::kMensajeFaltaBaseDatos)));
        return;
    }
    generar ? corrida_->butGenerar_Click() : corrida_->butCalcular_Click();
}

void VistaCotizador::MostrarEstudio(Calculo& motor) {
    // The dialog lives on the stack. Ejecutar returns only when it closes, so `v` outlives its
    // use.
    VistaEstudio v(w_, motor, *corrida_, ui_, agentes_, this);
    ui_.Ejecutar(v);
}

void VistaCotizador::MostrarHojaTarifa(const Calculo& motor, const ResultadoCalculo& r) {
    VistaTarifa v(w_, motor, r, ui_, this);
    ui_.Ejecutar(v);
}

void VistaCotizador::Construir() {
    // ---- menus ----
    QMenu* archivo = menuBar()->addMenu("&Archivo");
    mnuBaseDatos = archivo->addAction("&Base de Datos");
    // The separator is kept so that its visibility can follow the "&Base de Datos" item.
    QAction* raya0 = archivo->addSeparator();
    mnuAbrir = archivo->addAction("&Abrir");
    mnuGuardar = archivo->addAction("&Guardar");
    mnuGuardarComo = archivo->addAction("Guardar &Como");
    archivo->addSeparator();
    mnuSalir = archivo->addAction("&Salir");
    // Ctrl+X is "&Salir" wherever it is not a text field's "cut": a field with the focus takes
    // its standard keys before the window's shortcuts.
    mnuSalir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuSalir->setShortcutContext(Qt::WindowShortcut);
    QMenu* ayuda = menuBar()->addMenu("?");
    mnuAyuda = ayuda->addAction("A&yuda");
    // F1 opens help anywhere in the window.
    mnuAyuda->setShortcut(QKeySequence(Qt::Key_F1));
    mnuAyuda->setShortcutContext(Qt::WindowShortcut);
    // Gives the binder a callback that sets the separator's visibility from the model's
    // mnuBaseDatos, so the separator hides together with that item.
    enlace.Leer([this, raya0] { raya0->setVisible(w_.mnuBaseDatos.visible); });

    // The window scrolls when the screen is smaller than it.
    auto* desplazable = new QScrollArea(this);
    // The content is stretched to fill the viewport when the viewport is larger than the content's
    // minimum.
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    auto* contenido = new Contenido(desplazable);
    // Every widget is placed in the interior, not in Contenido itself, for the sizing reason given
    // on Contenido.
    QWidget* central = contenido->interior;
    desplazable->setWidget(contenido);
    setCentralWidget(desplazable);
    auto* rejilla = new QGridLayout(central);
    rejilla->setContentsMargins(4, 4, 4, 4);
    rejilla->setHorizontalSpacing(6);
    rejilla->setVerticalSpacing(4);

    // ---- "Asegurado" ----
    auto* asegurado = Grupo("Asegurado", central);
    auto* ga = new QGridLayout(asegurado);
    ga->setContentsMargins(6, 6, 6, 6);
    ga->setVerticalSpacing(3);
    txtNombre = Campo(asegurado);
    ga->addWidget(Titulo("Nombre", asegurado), 0, 0);
    ga->addWidget(txtNombre, 0, 1, 1, 3);
    txtEdad = Campo(asegurado, true);
    txtEdad->setMaximumWidth(50);
    txtFechaNacimiento = Campo(asegurado);
    txtFechaNacimiento->setMinimumWidth(84);
    auto* lblFecha = new QLabel(asegurado);
    auto* lblFormato = new QLabel(asegurado);
    ga->addWidget(Titulo("Edad", asegurado), 1, 0);
    ga->addWidget(txtEdad, 1, 1);
    ga->addWidget(lblFecha, 1, 2);
    lblFecha->setText("Fecha de Nacimiento");
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(txtFechaNacimiento);
    fecha->addWidget(lblFormato);
    // The date field and its format label share one cell. The format label's text comes from the
    // model.
    ga->addLayout(fecha, 1, 3);
    comSexo = Combo(asegurado);
    comFuma = Combo(asegurado);
    ga->addWidget(Titulo("Sexo", asegurado), 2, 0);
    ga->addWidget(comSexo, 2, 1);
    ga->addWidget(Titulo("Fuma", asegurado), 2, 2);
    ga->addWidget(comFuma, 2, 3);
    comMoneda = Combo(asegurado);
    comFormaPago = Combo(asegurado);
    ga->addWidget(Titulo("Moneda", asegurado), 3, 0);
    ga->addWidget(comMoneda, 3, 1);
    ga->addWidget(Titulo("Forma de Pago", asegurado), 3, 2);
    ga->addWidget(comFormaPago, 3, 3);
    txtSumaAseguradaGlobal = Campo(asegurado, true);
    txtPrimaTotal = Campo(asegurado, true);
    auto* lblSuma = new QLabel(asegurado);
    auto* lblPrima = new QLabel(asegurado);
    // The two amounts on one row: one of them is always disabled.
    txtSumaAseguradaGlobal->setMinimumWidth(92);
    txtPrimaTotal->setMinimumWidth(92);
    ga->addWidget(lblSuma, 4, 0);
    ga->addWidget(txtSumaAseguradaGlobal, 4, 1);
    ga->addWidget(lblPrima, 4, 2);
    ga->addWidget(txtPrimaTotal, 4, 3);
    txtNumAge = Campo(asegurado);
    txtNumAge->setMaximumWidth(60);
    txtAgente = Campo(asegurado);
    // Row 5 is left empty, and an empty row of a QGridLayout takes no height.
    ga->addWidget(Titulo("Agente", asegurado), 6, 0);
    ga->addWidget(txtNumAge, 6, 1);
    ga->addWidget(txtAgente, 6, 2, 1, 2);
    // Management fields: shown to office staff only.
    chkRiesgoSelecto = new QCheckBox(asegurado);
    txtExtraprimaOcupacional = Campo(asegurado, true);
    txtExtraPrimaMedica = Campo(asegurado, true);
    txtTasaInteres = Campo(asegurado, true);
    comTipoIncremento = Combo(asegurado);
    auto* lblOcup = Titulo("ExtPr. Ocup.", asegurado);
    auto* lblMed = Titulo("ExtPr. Med.", asegurado);
    auto* lblInteres = Titulo("Int. del Fondo %", asegurado);
    ga->addWidget(chkRiesgoSelecto, 7, 0, 1, 2);
    ga->addWidget(lblInteres, 7, 2);
    ga->addWidget(txtTasaInteres, 7, 3);
    ga->addWidget(lblOcup, 8, 0);
    ga->addWidget(txtExtraprimaOcupacional, 8, 1);
    ga->addWidget(lblMed, 8, 2);
    ga->addWidget(txtExtraPrimaMedica, 8, 3);
    ga->addWidget(comTipoIncremento, 9, 0, 1, 2);
    // The stretch row below the last fields takes any extra height, so the fields stay at the top
    // of the frame.
    ga->setRowStretch(10, 1);
    // Only the field columns 1 and 3 grow. The caption columns keep their width.
    ga->setColumnStretch(1, 1);
    ga->setColumnStretch(3, 1);
    // These captions take their text from the model's labels and not from fixed strings.
    enlace.Etiqueta(lblFormato, w_.lblFechaFormato);
    enlace.Etiqueta(lblSuma, w_.lblSumaAsegurada);
    enlace.Etiqueta(lblPrima, w_.lblPrimaGlobal);
    // The management captions are tied to their fields' model controls rather than to labels of
    // their own.
    enlace.Acompanar(lblOcup, w_.txtExtraprimaOcupacional);
    enlace.Acompanar(lblMed, w_.txtExtraPrimaMedica);
    enlace.Acompanar(lblInteres, w_.txtTasaInteres);

    // ---- "Seleccion de Productos" ----
    auto* seleccion = Grupo("Seleccion de Productos", central);
    auto* gs = new QGridLayout(seleccion);
    gs->setContentsMargins(6, 6, 6, 6);
    gs->setVerticalSpacing(3);
    auto* lblProducto = new QLabel(seleccion);
    lblProducto->setStyleSheet("font-weight: bold");
    // A long product name wraps rather than widening the frame.
    lblProducto->setWordWrap(true);
    // An Ignored horizontal policy keeps the label's text width out of the frame's width.
    lblProducto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    gs->addWidget(lblProducto, 0, 1, 1, 3);
    txtProducto = Campo(seleccion, true);
    txtProducto->setMaximumWidth(36);
    dbcProducto = Combo(seleccion);
    gs->addWidget(Titulo("Tipo de Producto", seleccion), 1, 0);
    gs->addWidget(txtProducto, 1, 1);
    gs->addWidget(dbcProducto, 1, 2, 1, 2);
    auto* lblPago = new QLabel(seleccion);
    dbcPago = Combo(seleccion);
    txtPago = Campo(seleccion, true);
    auto* lblPlazo = new QLabel(seleccion);
    dbcPlazo = Combo(seleccion);
    txtPlazo = Campo(seleccion, true);
    gs->addWidget(lblPago, 2, 0);
    auto* pago = new QHBoxLayout;
    pago->addWidget(dbcPago);
    pago->addWidget(txtPago);
    gs->addLayout(pago, 2, 1, 1, 2);
    gs->addWidget(lblPlazo, 3, 0);
    auto* plazo = new QHBoxLayout;
    plazo->addWidget(dbcPlazo);
    plazo->addWidget(txtPlazo);
    gs->addLayout(plazo, 3, 1, 1, 2);
    auto* lblParticipacion = new QLabel(seleccion);
    txtParticipacion = Campo(seleccion, true);
    auto* lblIncremento = new QLabel(seleccion);
    comIncremento = Combo(seleccion);
    gs->addWidget(lblParticipacion, 4, 0);
    gs->addWidget(txtParticipacion, 4, 1, 1, 2);
    gs->addWidget(lblIncremento, 5, 0);
    gs->addWidget(comIncremento, 5, 1, 1, 2);
    // This untitled group is bound to the model's fEducacionalVeralta frame.
    auto* educacional = new QGroupBox(seleccion);
    auto* ge = new QGridLayout(educacional);
    ge->setContentsMargins(6, 2, 6, 2);
    auto* lblMenor = new QLabel(educacional);
    txtedad_menor = Campo(educacional, true);
    txtedad_menor->setMaximumWidth(50);
    auto* lblProdEdu = new QLabel(educacional);
    List1 = new QListWidget(educacional);
    List1->setMaximumHeight(56);
    ge->addWidget(lblMenor, 0, 0);
    ge->addWidget(txtedad_menor, 0, 1);
    ge->addWidget(lblProdEdu, 0, 2);
    // The product list spans two rows of the group.
    ge->addWidget(List1, 0, 3, 2, 1);
    gs->addWidget(educacional, 6, 0, 1, 4);
    gs->setRowStretch(7, 1);
    gs->setColumnStretch(2, 1);
    enlace.Etiqueta(lblProducto, w_.lblProducto);
    enlace.Etiqueta(lblPago, w_.lblPlazoPago);
    enlace.Etiqueta(lblPlazo, w_.lblPlazoSeguro);
    enlace.Etiqueta(lblParticipacion, w_.lblParticipacion);
    enlace.Etiqueta(lblIncremento, w_.lblIncremento);
    enlace.Etiqueta(lblMenor, w_.lblEdadMenor);
    enlace.Etiqueta(lblProdEdu, w_.lblProductoEducacional);
    enlace.Marco(educacional, w_.fEducacionalVeralta);

    // ---- "Primas" ----
    auto* primas = Grupo("Primas", central);
    auto* gp = new QGridLayout(primas);
    gp->setContentsMargins(6, 6, 6, 6);
    gp->setVerticalSpacing(3);
    // The field member is held by reference to the pointer, so setting `p.campo` in the loop fills
    // the window's own member, such as txtprimaneta.
    struct Prima {
        QLineEdit*& campo;
        app::CuadroTexto& control;
        app::Etiqueta& etiqueta;
        const char* nombre;
    };
    // The array order is the row order, from net premium down to later receipts. Each name is the
    // one the binder receives for that field.
    Prima filas[] = {{txtprimaneta, w_.txtprimaneta, w_.lblPrimaNeta, "txtprimaneta"},
                     {txtPagoFraccionado, w_.txtPagoFraccionado, w_.lblPagoFraccionado, "txtPagoFraccionado"},
                     {txtderechopoliza, w_.txtderechopoliza, w_.lblDerechoPoliza, "txtderechopoliza"},
                     {txtTotal, w_.txtTotal, w_.lblPrimaTotal, "txtTotal"},
                     {txt1erRecibo, w_.txt1erRecibo, w_.lbl1erRecibo, "txt1erRecibo"},
                     {txtSubsecuentes, w_.txtSubsecuentes, w_.lblSubsecuentes, "txtSubsecuentes"}};
    int f = 0;
    for (Prima& p : filas) {
        p.campo = Campo(primas, true);
        // These six fields only show results and cannot be edited.
        p.campo->setReadOnly(true);
        auto* l = new QLabel(primas);
        gp->addWidget(l, f, 0);
        gp->addWidget(p.campo, f, 1, 1, 2);
        enlace.Etiqueta(l, p.etiqueta);
        enlace.Texto(p.campo, p.control, p.nombre);
        ++f;
    }
    cmdPrimasAdicionales = Boton(primas);
    butNo = Boton(primas);
    gp->addWidget(Titulo("Aportaciones Adicionales", primas), f, 0);
    auto* siNo = new QHBoxLayout;
    siNo->addWidget(cmdPrimasAdicionales);
    siNo->addWidget(butNo);
    // Rows are counted on from the six premium rows. Contributions take row 6, the mode buttons
    // row 7, the output group row 8, the age range row 9, and row 10 stretches.
    gp->addLayout(siNo, f++, 1, 1, 2);
    butTarifas = Boton(primas);
    butCotizador = Boton(primas);
    auto* modos = new QHBoxLayout;
    modos->addWidget(butTarifas);
    modos->addWidget(butCotizador);
    gp->addLayout(modos, f++, 0, 1, 3);
    // This untitled group holds the detail and summary buttons. It is bound to the model's Frame4
    // and its buttons work as a pair of options.
    auto* salida = new QGroupBox(primas);
    auto* hs = new QHBoxLayout(salida);
    hs->setContentsMargins(6, 2, 6, 2);
    optDetalle = Boton(salida);
    optResumen = Boton(salida);
    hs->addWidget(optDetalle);
    hs->addWidget(optResumen);
    gp->addWidget(salida, f++, 0, 1, 3);
    auto* lblIni = new QLabel(primas);
    auto* lblFin = new QLabel(primas);
    txtEdadInicial = Campo(primas, true);
    txtEdadFinal = Campo(primas, true);
    auto* rango = new QHBoxLayout;
    rango->addWidget(lblIni);
    rango->addWidget(txtEdadInicial);
    rango->addWidget(lblFin);
    rango->addWidget(txtEdadFinal);
    gp->addLayout(rango, f++, 0, 1, 3);
    gp->setRowStretch(f, 1);
    enlace.Marco(salida, w_.Frame4);
    enlace.Etiqueta(lblIni, w_.lblEdadInicial);
    enlace.Etiqueta(lblFin, w_.lblEdadFinal);

    // ---- "Beneficios Adicionales" ----
    auto* beneficios = Grupo("Beneficios Adicionales", central);
    auto* gb = new QGridLayout(beneficios);
    gb->setContentsMargins(6, 6, 6, 6);
    gb->setVerticalSpacing(2);
    chkbit = new QCheckBox(beneficios);
    chkbpai = new QCheckBox(beneficios);
    chkma = new QCheckBox(beneficios);
    chkdi = new QCheckBox(beneficios);
    chkti = new QCheckBox(beneficios);
    chkenfgr = new QCheckBox(beneficios);
    Chkbitf = new QCheckBox(beneficios);
    Chkcat = new QCheckBox(beneficios);
    int b = 0;
    // The six rider boxes take rows 0 to 5 across both columns. Chkbitf and Chkcat share row 6,
    // and row 7 takes any extra height.
    for (QCheckBox* c : {chkbit, chkbpai, chkma, chkdi, chkti, chkenfgr}) gb->addWidget(c, b++, 0, 1, 2);
    gb->addWidget(Chkbitf, b, 0);
    gb->addWidget(Chkcat, b, 1);
    gb->setRowStretch(b + 1, 1);

    // ---- description panels, on one spot at the right ----
    auto* panel = new PanelDescripciones(central);
    // The explanations read in a smaller type than the fields: the tallest of them (a plan with
    // the disability and the critical-illness riders) must leave the grids and the commands on
    // a 1024 x 768 screen.
    QFont fuentePanel = panel->font();
    // The panel text is set at 8/9 of the inherited size: a 9 pt font gives 8 pt.
    fuentePanel.setPointSizeF(fuentePanel.pointSizeF() * 8.0 / 9.0);
    auto* vp = new QVBoxLayout(panel);
    vp->setContentsMargins(4, 0, 4, 0);
    vp->setSpacing(2);
    // Turns each label of a model panel into a word-wrapped QLabel. When `titular` is set, the
    // first label is styled as that panel's heading, and every call here passes true.
    auto etiquetas = [&](app::Panel& p, bool titular) {
        bool primera = titular;
        for (app::Etiqueta& e : p.etiquetas) {
            auto* l = new QLabel(panel);
            l->setWordWrap(true);
            l->setFont(fuentePanel);
            if (primera) l->setStyleSheet("font-weight: bold; color: #1f3f6e");
            primera = false;
            vp->addWidget(l);
            enlace.Etiqueta(l, e);
        }
    };
    // Top to bottom, the panel holds the four plan descriptions, the riders heading, then the
    // three rider descriptions.
    for (app::Panel* p : {&w_.planTemporal, &w_.planTemporalAnual, &w_.planVitalicio, &w_.planDotal}) etiquetas(*p, true);
    auto* encabezado = new QLabel(panel);
    encabezado->setFont(fuentePanel);
    encabezado->setStyleSheet("font-weight: bold; color: #1f3f6e");
    vp->addWidget(encabezado);
    enlace.Etiqueta(encabezado, w_.lblBeneficiosAdicionales);
    for (app::Panel* p : {&w_.porInvalidez, &w_.porAccidente, &w_.porEnfermedad}) etiquetas(*p, true);
    // The stretch keeps the labels packed at the top of the panel.
    vp->addStretch();

    // ---- grids ----
    dbgProductosPaquete = Rejilla(central);
    dbgProductosCotizacion = Rejilla(central);
    // Each grid keeps at least 90 px of height, so a few rows stay visible on a small screen.
    dbgProductosPaquete->setMinimumHeight(90);
    dbgProductosCotizacion->setMinimumHeight(90);

    // ---- commands ----
    auto* comandos = new QHBoxLayout;
    butCalcular = Boton(central);
    butAceptar = Boton(central);
    butAgregar = Boton(central);
    butEditar = Boton(central);
    butEliminar = Boton(central);
    butCalcular1 = Boton(central);
    butCancelar = Boton(central);
    butBorrar = Boton(central);
    butGenerar = Boton(central);
    Command1 = Boton(central);
    // The nine command buttons sit together at the left, each at least 90 px wide. Command1 sits
    // apart at the right, after the stretch.
    for (QPushButton* c : {butCalcular, butAceptar, butAgregar, butEditar, butEliminar, butCalcular1, butCancelar, butBorrar,
                           butGenerar}) {
        c->setMinimumWidth(90);
        comandos->addWidget(c);
    }
    comandos->addStretch();
    Command1->setMinimumWidth(90);
    comandos->addWidget(Command1);

    // ---- footer ----
    Text1 = Campo(central);
    // The footer text is centred and takes the footer's spare width. The date label keeps its own
    // size.
    Text1->setAlignment(Qt::AlignCenter);
    lbldate = new QLabel(central);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Text1, 1);
    pie->addWidget(lbldate);

    // Under the three frames: the riders beside their descriptions, then the results beside the
    // lines of the quote. The descriptions take the width of two frames, so that the tallest
    // of them leaves the grids and the commands on a 1024 x 768 screen.
    auto* rejillas = new QHBoxLayout;
    rejillas->setSpacing(8);
    // The grids share the width 3 to 2, so the quote lines get three fifths of it.
    rejillas->addWidget(dbgProductosCotizacion, 3);
    rejillas->addWidget(dbgProductosPaquete, 2);
    rejilla->addWidget(asegurado, 0, 0);
    rejilla->addWidget(seleccion, 0, 1);
    rejilla->addWidget(primas, 0, 2);
    rejilla->addWidget(beneficios, 1, 0);
    // The descriptions span the Selection and Premiums columns.
    rejilla->addWidget(panel, 1, 1, 1, 2);
    rejilla->addLayout(rejillas, 2, 0, 1, 3);
    rejilla->addLayout(comandos, 3, 0, 1, 3);
    rejilla->addLayout(pie, 4, 0, 1, 3);
    // With equal stretch the three frame columns widen evenly.
    rejilla->setColumnStretch(0, 10);
    rejilla->setColumnStretch(1, 10);
    rejilla->setColumnStretch(2, 10);
    // Extra window height goes to the grids' row.
    rejilla->setRowStretch(2, 1);
    enlace.Etiqueta(lbldate, w_.lbldate);
}

void VistaCotizador::Enlazar() {
    app::FrmCotizador& w = w_;
    cotizacion::FlujoLineas& f = *flujo_;
    Enlace& e = enlace;

    // ---- insured ----
    e.Texto(txtNombre, w.txtNombre, "txtNombre", {}, [&w] { w.txtNombre_LostFocus(); });
    // Each field reports changes and loss of focus to the model's handlers of the same name.
    // Fields with no handler only sync their value.
    e.Texto(txtEdad, w.txtEdad, "txtEdad", [&w] { w.txtEdad_Change(); }, [&w] { w.txtEdad_LostFocus(); });
    e.Texto(txtFechaNacimiento, w.txtFechaNacimiento, "txtFechaNacimiento", {},
            [this, &w] { w.txtFechaNacimiento_LostFocus(ui_.hoy ? ui_.hoy() : Hoy()); });
    e.Lista(comSexo, w.comSexo, "comSexo");
    // The model's combo takes the chosen text before its Click handler runs, so the handler reads
    // the new value.
    e.Lista(comFuma, w.comFuma, "comFuma", [&w](const std::string& t) {
        w.comFuma.MostrarTexto(t);
        w.comFuma_Click();
    });
    e.Lista(comMoneda, w.comMoneda, "comMoneda", [&w](const std::string& t) {
        w.comMoneda.MostrarTexto(t);
        w.comMoneda_Click();
    });
    e.Lista(comFormaPago, w.comFormaPago, "comFormaPago");
    e.Texto(txtSumaAseguradaGlobal, w.txtSumaAseguradaGlobal, "txtSumaAseguradaGlobal",
            [&w] { w.txtSumaAseguradaGlobal_Change(); }, [&w] { w.txtSumaAseguradaGlobal_LostFocus(); });
    e.Texto(txtPrimaTotal, w.txtPrimaTotal, "txtPrimaTotal", [&w] { w.txtPrimaTotal_Change(); },
            [&w] { w.txtPrimaTotal_LostFocus(); });
    e.Texto(txtNumAge, w.txtNumAge, "txtNumAge", {}, [&w] { w.txtNumAge_LostFocus(); });
    e.Texto(txtAgente, w.txtAgente, "txtAgente", {}, [&w] { w.txtAgente_LostFocus(); });
    e.Casilla(chkRiesgoSelecto, w.chkRiesgoSelecto, "chkRiesgoSelecto");
    e.Texto(txtExtraprimaOcupacional, w.txtExtraprimaOcupacional, "txtExtraprimaOcupacional");
    e.Texto(txtExtraPrimaMedica, w.txtExtraPrimaMedica, "txtExtraPrimaMedica");
    e.Texto(txtTasaInteres, w.txtTasaInteres, "txtTasaInteres");
    e.Lista(comTipoIncremento, w.comTipoIncremento, "comTipoIncremento");

    // ---- product and plan ----
    e.Texto(txtProducto, w.txtProducto, "txtProducto", [&w] { w.txtProducto_Change(); },
            [&w] { w.txtProducto_LostFocus(); });
    e.Lista(
        dbcProducto, w.dbcProducto, "dbcProducto",
        [&w](const std::string& t) {
            // The product text is set first, then dbcProducto_Click runs on it. The payment combo
            // below follows the same order.
            w.FijarTextoProducto(t);
            w.dbcProducto_Click();
        },
        [&w] { w.dbcProducto_LostFocus(); });
    e.Lista(
        dbcPago, w.dbcPago, "dbcPago",
        [&w](const std::string& t) {
            w.FijarPago(t);
            w.dbcPago_Click();
        },
        [&w] { w.dbcPago_LostFocus(); });
    e.Lista(dbcPlazo, w.dbcPlazo, "dbcPlazo", [&w](const std::string& t) { w.FijarPlazo(t); });
    e.Texto(txtPago, w.txtPago, "txtPago");
    e.Texto(txtPlazo, w.txtPlazo, "txtPlazo", [&w] { w.txtPlazo_Change(); });
    e.Texto(txtParticipacion, w.txtParticipacion, "txtParticipacion", {}, [&w] { w.txtParticipacion_LostFocus(); },
            [&w] { w.txtParticipacion_Click(); });
    e.Lista(comIncremento, w.comIncremento, "comIncremento", [&w](const std::string& t) {
        w.comIncremento.MostrarTexto(t);
        w.comIncremento_Change();
    });
    e.Texto(txtedad_menor, w.txtedad_menor, "txtedad_menor", [&w] { w.txtedad_menor_Change(); });
    e.Lista(List1, w.List1, "List1", [&w] { w.List1_Click(); });

    // ---- riders: a toggle by mouse or space bar runs the box's rules ----
    e.Casilla(chkbit, w.chkbit, "chkbit", {}, [&w] { w.chkbit_Click(); });
    e.Casilla(chkbpai, w.chkbpai, "chkbpai", {}, [&w] { w.chkbpai_Click(); });
    e.Casilla(chkma, w.chkma, "chkma", {}, [&w] { w.chkma_Click(); });
    e.Casilla(chkdi, w.chkdi, "chkdi", {}, [&w] { w.chkdi_Click(); });
    e.Casilla(chkti, w.chkti, "chkti", {}, [&w] { w.chkti_Click(); });
    e.Casilla(chkenfgr, w.chkenfgr, "chkenfgr", {}, [&w] { w.chkenfgr_Click(); });
    // These two boxes hand their new checked state to a setter rather than running a Click
    // handler.
    e.Casilla(Chkbitf, w.Chkbitf, "Chkbitf", [&w](bool m) { w.FijarBITF(m); });
    e.Casilla(Chkcat, w.Chkcat, "Chkcat", [&w](bool m) { w.FijarCAF(m); });

    // ---- premiums, contributions, modes ----
    e.Boton(cmdPrimasAdicionales, w.cmdPrimasAdicionales, "cmdPrimasAdicionales", [this, &w] {
        // The result is reset to SinCambio before each click. When no contributions dialog is
        // shown, the model is told nothing changed. Otherwise it is told how the dialog was
        // closed, as stored in `ui_`.
        ui_.resultadoAportaciones = app::FrmAportaciones::Resultado::SinCambio;
        w.cmdPrimasAdicionales_Click();
        w.AportacionesAceptadas(ui_.resultadoAportaciones);
    });
    e.Boton(butNo, w.butNo, "butNo", [&w] { w.butNo_Click(); });
    e.Boton(butTarifas, w.butTarifas, "butTarifas", [&f] { f.butTarifas_Click(); });
    e.Boton(butCotizador, w.butCotizador, "butCotizador", [&f] { f.butCotizador_Click(); });
    // The detail and summary buttons are bound as one group of options over the model's two option
    // controls.
    e.Opciones({{optDetalle, &w.optDetalle}, {optResumen, &w.optResumen}});
    e.Texto(txtEdadInicial, w.txtEdadInicial, "txtEdadInicial");
    e.Texto(txtEdadFinal, w.txtEdadFinal, "txtEdadFinal", {}, [&w] { w.txtEdadFinal_LostFocus(); });

    // ---- grids ----
    e.Rejilla(dbgProductosPaquete, w.dbgProductosPaquete, "dbgProductosPaquete", [this, &f](int fila) {
        // The flow gets the new row and whether the package grid itself has the keyboard focus at
        // that moment.
        f.dbgProductosPaquete_RowColChange(fila, dbgProductosPaquete->hasFocus());
    });
    e.Rejilla(dbgProductosCotizacion, w.dbgProductosCotizacion, "dbgProductosCotizacion");

    // ---- commands ----
    e.Boton(butCalcular, w.butCalcular, "butCalcular", [this] { Calcular(false); });
    e.Boton(butAceptar, w.butAceptar, "butAceptar", [&f] { f.butAceptar_Click(); });
    e.Boton(butAgregar, w.butAgregar, "butAgregar", [&f] { f.butAgregar_Click(); });
    e.Boton(butEditar, w.butEditar, "butEditar", [] {});
    e.Boton(butEliminar, w.butEliminar, "butEliminar", [] {});
    e.Boton(butCalcular1, w.butCalcular1, "butCalcular1", [] {});
    e.Boton(butCancelar, w.butCancelar, "butCancelar", [&f] { f.butCancelar_Click(); });
    e.Boton(butBorrar, w.butBorrar, "butBorrar", [&f] { f.butBorrar_Click(); });
    e.Boton(butGenerar, w.butGenerar, "butGenerar", [this] { Calcular(true); });
    e.Boton(Command1, w.Command1, "Command1", [&w] { w.Command1_Click(); });
    e.Texto(Text1, w.Text1, "Text1");

    // ---- menus ----
    e.Menu(mnuBaseDatos, w.mnuBaseDatos, [this, &w] {
        // After the database menu runs, the engine is rebuilt only if the path changed, so
        // cancelling the choice or picking the same file keeps the current engine.
        w.mnuBaseDatos_Click();
        if (w.RutaBaseDatos != baseDeCorrida_) PrepararCorrida();
    });
    e.Menu(mnuAbrir, w.mnuAbrir, [this] { archivo_->mnuAbrir_Click(); });
    e.Menu(mnuGuardar, w.mnuGuardar, [this] { archivo_->mnuGuardar_Click(); });
    e.Menu(mnuGuardarComo, w.mnuGuardarComo, [this] { archivo_->mnuGuardarComo_Click(); });
    e.Menu(mnuSalir, w.mnuSalir, [&w] { w.mnuSalir_Click(); });
    e.Menu(mnuAyuda, w.mnuAyuda, [&w] { w.mnuAyuda_Click(); });

    // The binder's follow-up hook ends the application, through `terminar`, once the model's
    // TerminarAplicacion reports true.
    e.despues = [this] {
        if (w_.TerminarAplicacion() && terminar) terminar();
    };
}

void VistaCotizador::closeEvent(QCloseEvent* e) {
    // The close is always accepted, and `cerrada` tells whoever listens that the window has gone.
    e->accept();
    emit cerrada();
}

}  // namespace cv::gui
