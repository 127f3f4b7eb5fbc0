#include "gui/vista_tarifa.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QStyle>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableWidget>

#include <cmath>

namespace cv::gui {

VistaTarifa::VistaTarifa(app::FrmCotizador& w, const Calculo& motor, const ResultadoCalculo& r, InteraccionQt& ui,
                         QWidget* padre, QSize pantalla)
    : QDialog(padre), w_(w), motor_(motor), resultado_(r), ui_(ui) {
    setObjectName("frmTarifa");
    setWindowTitle(Q(modelo.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The window as designed, at 800 x 600 pixels.
    dbgPlan = new QTableWidget(this);
    dbgPlan->setGeometry(10, 10, 780, 530);
    dbgPlan->horizontalHeader()->setMinimumSectionSize(0);  // the empty last column may be nothing
    butImprimir = new QPushButton(this);
    butImprimir->setGeometry(10, 552, 110, 32);
    butGuardarPdf = new QPushButton("Guardar PDF", this);
    butGuardarPdf->setGeometry(130, 552, 110, 32);
    butExportar = new QPushButton("Exportar", this);
    butExportar->setGeometry(250, 552, 110, 32);
    butTerminar = new QPushButton(this);
    butTerminar->setGeometry(680, 552, 110, 32);
    for (QPushButton* b : {butImprimir, butGuardarPdf, butExportar, butTerminar}) b->setAutoDefault(false);

    modelo.Form_Load(motor.Estado(), w, r.filasTarifa);
    enlace.Rejilla(dbgPlan, modelo.dbgPlan, "dbgPlan");
    enlace.Boton(butImprimir, modelo.butImprimir, "butImprimir", [this] { Imprimir(); });
    connect(butGuardarPdf, &QPushButton::clicked, this, [this] { enlace.Proteger([this] { GuardarPdf(); }); });
    connect(butExportar, &QPushButton::clicked, this, [this] { enlace.Proteger([this] { ElegirExportar(); }); });
    enlace.alFallar = [this](const std::string& t) { ui_.MostrarMensaje(app::Simple(t)); };
    enlace.Boton(butTerminar, modelo.butTerminar, "butTerminar", [this] { modelo.butTerminar_Click(); });
    enlace.despues = [this] {
        if (!modelo.abierto) accept();
    };
    // The columns as designed, scaled with the grid: after the binding's own widths, every
    // read-back fits them again (below).
    enlace.Leer([this] { AjustarColumnas(); });
    enlace.Refrescar();
    setWindowTitle(Q(modelo.caption));

    for (QWidget* c : {static_cast<QWidget*>(dbgPlan), static_cast<QWidget*>(butImprimir),
                       static_cast<QWidget*>(butGuardarPdf), static_cast<QWidget*>(butExportar),
                       static_cast<QWidget*>(butTerminar)}) {
        const QRect g = c->geometry();
        widgets_.push_back(c);
        controles_.push_back({{double(g.x()), double(g.y()), double(g.width()), double(g.height())},
                              c->font().pointSizeF(), qobject_cast<QComboBox*>(c) != nullptr});
    }
    ventana_ = {0, 0, salida::AjusteProporcional::kAnchoDiseno, salida::AjusteProporcional::kAltoDiseno};
    if (!pantalla.isValid()) {
        // What a maximised window gets of the screen: its free area less the title bar.
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        pantalla = s ? s->availableSize() - QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight)) : QSize(800, 600);
    }
    ajuste.Cargar(pantalla.width(), pantalla.height(), controles_, ventana_);
    Aplicar();
    if (ajuste.moverVentana)
        setGeometry(int(std::lround(ventana_.izquierda)), int(std::lround(ventana_.arriba)),
                    int(std::lround(ventana_.ancho)), int(std::lround(ventana_.alto)));
    setWindowState(windowState() | Qt::WindowMaximized);
}

void VistaTarifa::Aplicar() {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        const salida::ControlEscalable& c = controles_[i];
        QWidget* w = widgets_[i];
        w->setGeometry(int(std::lround(c.r.izquierda)), int(std::lround(c.r.arriba)), int(std::lround(c.r.ancho)),
                       int(std::lround(c.r.alto)));
        if (c.tamanoFuente > 0) {
            QFont f = w->font();
            f.setPointSizeF(c.tamanoFuente);
            w->setFont(f);
        }
    }
    // Rows as tall as the grid's font, columns as wide.
    dbgPlan->verticalHeader()->setDefaultSectionSize(dbgPlan->fontMetrics().height() + 6);
    enlace.Refrescar();
}

void VistaTarifa::AjustarColumnas() {
    // Scaled as the grid was from its designed 780 pixels, never narrower than a header or a
    // figure needs; when the eight columns with figures are wider than the grid shows, each
    // gives up what it has beyond its need, in proportion. The last column, empty, takes what
    // is left.
    const app::Rejilla& g = modelo.dbgPlan;
    const double fx = dbgPlan->width() / 780.0;
    const QFontMetrics m(dbgPlan->font());
    const QFontMetrics mh(dbgPlan->horizontalHeader()->font());
    const int columnas = dbgPlan->columnCount();
    // The width beside the vertical scroll bar, which a range of ages longer than the grid shows.
    const int disponible =
        dbgPlan->maximumViewportSize().width() - dbgPlan->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dbgPlan);
    std::vector<int> anchos(static_cast<size_t>(std::max(columnas, 0))), necesita(anchos.size());
    int usados = 0, holgura = 0;
    for (int c = 0; c + 1 < columnas; ++c) {
        const size_t i = static_cast<size_t>(c);
        const int twips = c < static_cast<int>(g.anchos.size()) ? g.anchos[i] : 0;
        for (int f = 0; f < g.filas; ++f)
            necesita[i] = std::max(necesita[i], (f == 0 ? mh : m).horizontalAdvance(Q(g.Celda(f, c))) + 14);
        anchos[i] = std::max(necesita[i], static_cast<int>(std::lround(PixelesDeTwips(twips) * fx)));
        usados += anchos[i];
        holgura += anchos[i] - necesita[i];
    }
    if (usados > disponible && holgura > 0) {
        const double cede = std::min(1.0, double(usados - disponible) / holgura);
        usados = 0;
        for (int c = 0; c + 1 < columnas; ++c) {
            const size_t i = static_cast<size_t>(c);
            anchos[i] -= static_cast<int>(std::ceil((anchos[i] - necesita[i]) * cede));
            usados += anchos[i];
        }
    }
    if (columnas > 0) anchos.back() = std::max(0, disponible - usados);
    for (int c = 0; c < columnas; ++c)
        if (dbgPlan->columnWidth(c) != anchos[static_cast<size_t>(c)]) dbgPlan->setColumnWidth(c, anchos[static_cast<size_t>(c)]);
}

void VistaTarifa::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (ajuste.AlRedimensionar(e->size().width(), e->size().height(), controles_, ventana_)) Aplicar();
}

bool VistaTarifa::Exportar(const QString& archivo) {
    QFile f(archivo);
    const std::string csv = salida::TarifaCsv(modelo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
        ui_.MostrarMensaje(app::Simple("No se pudo escribir el archivo " + S(archivo) + ": " + S(f.errorString())));
        return false;
    }
    return true;
}

void VistaTarifa::ElegirExportar() {
    const auto archivo = ui_.ElegirArchivoGuardar("tarifas.csv", "CSV (*.csv)|*.csv");
    if (!archivo) return;
    // Said in a box of its own: the main window's status bar is behind this one.
    if (Exportar(Q(archivo->string())))
        ui_.MostrarMensaje(app::Informacion("Las tarifas se exportaron a " + archivo->string() + ".", "Exportar"));
}

}  // namespace cv::gui
