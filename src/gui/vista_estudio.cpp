/*
 * Shows the study window over its model. The model fills the plan grid from the calculation state
 * and the quote window, and fills the two receipt amounts from the run's montos and the payment
 * form. The constructor loads the model, builds and binds the widgets, refreshes them from the
 * model and draws the chart once. Graficar plots three columns of the grid model as it stands at
 * that point. The despues hook accepts the dialog when the model clears abierto, as butTerminar
 * does. Failures caught by Proteger are shown in a message box through alFallar.
 */
#include "gui/vista_estudio.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include "core/formato.h"

namespace cv::gui {

VistaEstudio::VistaEstudio(app::FrmCotizador& w, Calculo& motor, const cotizacion::CorridaCalculo& corrida,
                           InteraccionQt& ui, app::SistemaAgentes* agentes, QWidget* padre)
    : QDialog(padre), w_(w), motor_(motor), corrida_(corrida), ui_(ui), agentes_(agentes) {
    setObjectName("frmEstudio");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // The model is loaded before anything reads it; the window title just below comes from its
    // caption.
    modelo.Form_Load(motor.Estado(), w);
    modelo.Recibos(corrida.montos, motor.Estado().FormaPago);
    setWindowTitle(Q(modelo.caption));

    dbgPlan = new QTableWidget(this);
    grafica = new QChartView(this);
    grafica->setRenderHint(QPainter::Antialiasing);
    grafica->setMinimumHeight(220);
    auto* lbl3 = new QLabel(this);
    auto* lbl4 = new QLabel(this);
    Label5 = new QLabel(this);
    Label6 = new QLabel(this);
    // These two labels show the receipt amounts. lbl3 and lbl4 beside them take their texts from
    // Label3 and Label4.
    for (QLabel* l : {Label5, Label6}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        l->setStyleSheet("font-weight: bold");
    }
    chkImpresionDescripcion = new QCheckBox(this);
    ChckImprimeProrrogado = new QCheckBox(this);
    Impresoras = new QPushButton(this);
    butGuardarPdf = new QPushButton("Guardar PDF", this);
    butTerminar = new QPushButton(this);
    for (QPushButton* b : {Impresoras, butGuardarPdf, butTerminar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }

    auto* recibos = new QGridLayout;
    recibos->addWidget(lbl3, 0, 0);
    recibos->addWidget(Label5, 0, 1);
    recibos->addWidget(lbl4, 1, 0);
    recibos->addWidget(Label6, 1, 1);
    auto* opciones = new QVBoxLayout;
    opciones->addWidget(chkImpresionDescripcion);
    opciones->addWidget(ChckImprimeProrrogado);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Impresoras);
    botones->addWidget(butGuardarPdf);
    botones->addWidget(butTerminar);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(recibos);
    abajo->addSpacing(24);
    abajo->addLayout(opciones);
    abajo->addStretch();
    abajo->addLayout(botones);
    auto* v = new QVBoxLayout(this);
    // The stretch factors 3 and 2 give the grid three fifths of any extra height and the chart two
    // fifths.
    v->addWidget(dbgPlan, 3);
    v->addWidget(grafica, 2);
    v->addLayout(abajo);

    enlace.Rejilla(dbgPlan, modelo.dbgPlan, "dbgPlan");
    enlace.Etiqueta(lbl3, modelo.Label3);
    enlace.Etiqueta(lbl4, modelo.Label4);
    enlace.Etiqueta(Label5, modelo.Label5);
    enlace.Etiqueta(Label6, modelo.Label6);
    enlace.Casilla(chkImpresionDescripcion, modelo.chkImpresionDescripcion, "chkImpresionDescripcion");
    enlace.Casilla(ChckImprimeProrrogado, modelo.ChckImprimeProrrogado, "ChckImprimeProrrogado");
    enlace.Boton(Impresoras, modelo.Impresoras, "Impresoras", [this] { Imprimir(); });
    // Guardar PDF has no model control, so its click is wrapped in Proteger directly; its failures
    // reach alFallar just like those of the bound buttons.
    connect(butGuardarPdf, &QPushButton::clicked, this, [this] { enlace.Proteger([this] { GuardarPdf(); }); });
    enlace.alFallar = [this](const std::string& t) { ui_.MostrarMensaje(app::Simple(t)); };
    enlace.Boton(butTerminar, modelo.butTerminar, "butTerminar", [this] { modelo.butTerminar_Click(); });
    enlace.despues = [this] {
        if (!modelo.abierto) accept();
    };
    enlace.Refrescar();
    // The chart reads the grid model, not the table widget, so it draws what Form_Load put there.
    Graficar();
    resize(1000, 690);
}

void VistaEstudio::Graficar() {
    // The chart draws what the grid shows, year by year: the protection on the left scale, the
    // surrender value and the fund on a scale of their own at the right, so that values much
    // smaller than the protection still read.
    struct Serie {
        // columna is the grid column read on each row. derecha picks the scale: as an index, false
        // is 0 (the left scale) and true is 1 (the right scale).
        int columna;
        const char* nombre;
        QColor color;
        bool derecha;
    };
    // Grid columns 2, 5 and 4. Only the protection uses the left scale.
    const Serie series[] = {{2, "Protección Total", QColor("#1f5fa8"), false},
                            {5, "Valor de Rescate", QColor("#c2571a"), true},
                            {4, "Fondo Acumulado", QColor("#2e8b57"), true}};
    auto* chart = new QChart;
    chart->setTitle("Protección, valor de rescate y fondo acumulado por año");
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    const app::Rejilla& g = modelo.dbgPlan;
    // Row 0 is the header, so rows 1 to filas − 1 are the policy years. anos is at least 1 even
    // for a grid with a header only.
    const int anos = std::max(1, g.filas - 1);
    double maximo[2] = {0, 0};
    std::vector<QLineSeries*> lineas;
    for (const Serie& s : series) {
        auto* linea = new QLineSeries;
        linea->setName(QString::fromUtf8(s.nombre));
        linea->setColor(s.color);
        for (int k = 1; k < g.filas; ++k) {
            // Row k plots at year k. A cell that does not read as an amount plots as 0.
            const double y = LeerImporte(g.Celda(k, s.columna)).value_or(0);
            linea->append(k, y);
            // Each scale keeps the largest value of the series drawn on it; that maximum sets its
            // range below.
            maximo[s.derecha] = std::max(maximo[s.derecha], y);
        }
        chart->addSeries(linea);
        lineas.push_back(linea);
    }
    // Whole policy years: a tick every 1, 2, 5, 10 or 20 years, never more than a dozen.
    auto* ejeX = new QValueAxis;
    ejeX->setTitleText("Año");
    ejeX->setLabelFormat("%d");
    // The range is at least 1 to 2, so a one-year plan still has a span to draw.
    ejeX->setRange(1, std::max(2, anos));
    int paso = 1;
    // For example, with anos 30: 30/1 = 30 and 30/2 = 15 are too many, while 30/5 = 6 fits, so
    // ticks come every 5 years.
    for (int p : {1, 2, 5, 10, 20})
        if (anos / p <= 12) {
            paso = p;
            break;
        }
    ejeX->setTickType(QValueAxis::TicksDynamic);
    // With a step of 1, ticks fall on every year from 1. Larger steps are anchored at 0, so they
    // land on multiples such as 5, 10 and 15.
    ejeX->setTickAnchor(paso == 1 ? 1 : 0);
    ejeX->setTickInterval(paso);
    ejeX->setMinorTickCount(0);
    chart->addAxis(ejeX, Qt::AlignBottom);
    // Sums of millions read better in thousands.
    const QString moneda = Q(w_.comMoneda.texto);
    QValueAxis* ejes[2];
    for (int lado = 0; lado < 2; ++lado) {
        // For example, a largest value of 2 500 000 gives a scale of 1000 and a range top of 2 500
        // × 1.05 = 2 625, before applyNiceNumbers rounds it. A largest value of 99 999 stays in
        // units.
        const double escala = maximo[lado] >= 100000 ? 1000 : 1;
        auto* eje = new QValueAxis;
        eje->setLabelFormat("%.0f");
        const QString unidad = escala != 1 ? "Miles de " + moneda : moneda;
        // The unit alone: a longer title is cut on the chart's height; the labels' colour and the
        // legend say which series each side measures.
        eje->setTitleText(unidad);
        // The 5% headroom keeps the top line off the frame. A side whose values are all zero gets
        // the range 0 to 1.
        eje->setRange(0, maximo[lado] > 0 ? maximo[lado] / escala * 1.05 : 1);
        eje->applyNiceNumbers();
        eje->setLabelsColor(lado == 0 ? series[0].color : QColor("#6b3d1e"));
        eje->setTitleBrush(QBrush(lado == 0 ? series[0].color : QColor("#6b3d1e")));
        chart->addAxis(eje, lado == 0 ? Qt::AlignLeft : Qt::AlignRight);
        ejes[lado] = eje;
        // At unit scale the points already match the labels.
        if (escala == 1) continue;
        // Only the series on this side are divided, by the same scale as their axis, so the points
        // agree with the labels in thousands.
        for (size_t i = 0; i < lineas.size(); ++i) {
            if (series[i].derecha != (lado == 1)) continue;
            QList<QPointF> puntos = lineas[i]->points();
            for (QPointF& p : puntos) p.setY(p.y() / escala);
            lineas[i]->replace(puntos);
        }
    }
    for (size_t i = 0; i < lineas.size(); ++i) {
        lineas[i]->attachAxis(ejeX);
        // The bool derecha indexes ejes, matching the side each series was scaled for.
        lineas[i]->attachAxis(ejes[series[i].derecha]);
    }
    // The view hands the chart it had (its own empty one) back to the caller.
    QChart* anterior = grafica->chart();
    grafica->setChart(chart);
    delete anterior;
}

}  // namespace cv::gui
