// The desktop windows on real widgets (offscreen): typing, clicking and keys reach the window
// models' rules and what the models hold comes back on screen; screenshots of every window.
#include <QAbstractItemView>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QValueAxis>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/aplicacion.h"
#include "app/cotizador.h"
#include "gui/interaccion_qt.h"
#include "gui/plataforma.h"
#include "gui/vista_cotizador.h"
#include "gui/vista_dialogos.h"
#include "gui/vista_estudio.h"
#include "gui/vista_tarifa.h"
#include "gui/vista_usuario.h"
#include "apoyo_gui.h"

using namespace cv;
using cv::gui::Q;
using cv::gui::S;
namespace fs = std::filesystem;

using namespace prueba_gui;

// ---------------------------------------------------------------- pure desktop helpers

class PruebaPlataforma : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a filter in the "Description|patterns" form with the dialog filter Qt
    // expects, "Description (patterns)". The last row shows semicolon-separated patterns becoming
    // space-separated, so "*.txt;*.csv" turns into "*.txt *.csv".
    void filtros_data() {
        QTest::addColumn<QString>("vb");
        QTest::addColumn<QString>("qt");
        QTest::newRow("base") << gui::kFiltroBaseDatos << "Seguro de Vida (*.svi);;All Files (*.*)";
        QTest::newRow("sin paréntesis") << "Cotizaciones|*.cvi" << "Cotizaciones (*.cvi)";
        QTest::newRow("varios patrones") << "Texto|*.txt;*.csv" << "Texto (*.txt *.csv)";
    }
    void filtros() {
        QFETCH(QString, vb);
        QFETCH(QString, qt);
        // The filter is converted to the standard-string side by S and back by Q, so the
        // comparison also covers the text conversion both ways.
        QCOMPARE(Q(gui::FiltroQt(S(vb))), qt);
    }
    // BuscarManual is given the path of the legacy .pps file. In an empty folder it finds nothing,
    // then it finds manual/manual.pdf beside it. Once the .pps itself exists, the .pps wins even
    // though the PDF is still there.
    void manualLegadoPrimeroLuegoElPdf() {
        QTemporaryDir d;
        const fs::path pps = S(d.filePath("MANUAL DE USUARIO.pps"));
        QVERIFY(!gui::BuscarManual(pps));
        QDir(d.path()).mkpath("manual");
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement; only the file's existence matters to the lookup.
        QFile(d.filePath("manual/manual.pdf")).open(QIODevice::WriteOnly);
        QCOMPARE(Q(gui::BuscarManual(pps)->string()), d.filePath("manual/manual.pdf"));
        QFile(Q(pps.string())).open(QIODevice::WriteOnly);
        QCOMPARE(Q(gui::BuscarManual(pps)->string()), Q(pps.string()));
    }
    // The installed layout: the manual in the documentation folder, two levels above the program.
    void manualInstalado() {
        QTemporaryDir d;
        QDir(d.path()).mkpath("lib/cotizador-vida");
        QDir(d.path()).mkpath("share/doc/cotizador-vida");
        QFile(d.filePath("share/doc/cotizador-vida/manual.pdf")).open(QIODevice::WriteOnly);
        // The .pps file is never created here, so only the PDF in the installed documentation
        // folder can be found.
        const fs::path pps = S(d.filePath("lib/cotizador-vida/MANUAL DE USUARIO.pps"));
        QVERIFY(gui::BuscarManual(pps));
        QCOMPARE(Q(gui::BuscarManual(pps)->string()), d.filePath("share/doc/cotizador-vida/manual.pdf"));
    }
    // Which ODBC configuration the program in lib/cotizador-vida takes as its own, by what lies
    // around it: a build tree's only with its CMakeCache.txt, an installation's only when both
    // files are there.
    void configuracionOdbcPropia_data() {
        // An empty "sysini" and "ini" mean the row expects no configuration at all. Paths are
        // relative to the temporary root, where the program folder is lib/cotizador-vida.
        QTest::addColumn<QStringList>("archivos");
        QTest::addColumn<QString>("sysini");
        QTest::addColumn<QString>("ini");
        const QStringList compilacion{"lib/CMakeCache.txt", "lib/odbc/odbcinst.ini", "lib/odbc/agentes/odbc.ini"};
        const QStringList instalada{"etc/cotizador-vida/odbcinst.ini", "etc/cotizador-vida/odbc.ini"};
        QTest::newRow("árbol de compilación") << compilacion << "lib/odbc" << "lib/odbc/agentes/odbc.ini";
        // When both layouts are present, the build tree's files are the ones taken.
        QTest::newRow("compilación antes que instalación") << compilacion + instalada << "lib/odbc" << "lib/odbc/agentes/odbc.ini";
        // Without CMakeCache.txt the lib/odbc files are ignored, even though both are there.
        QTest::newRow("carpeta odbc sin CMakeCache") << QStringList{"lib/odbc/odbcinst.ini", "lib/odbc/agentes/odbc.ini"} << "" << "";
        QTest::newRow("instalada") << instalada << "etc/cotizador-vida" << "etc/cotizador-vida/odbc.ini";
        QTest::newRow("instalada sin odbcinst.ini") << QStringList{"etc/cotizador-vida/odbc.ini"} << "" << "";
        QTest::newRow("instalada sin odbc.ini") << QStringList{"etc/cotizador-vida/odbcinst.ini"} << "" << "";
        QTest::newRow("nada") << QStringList{} << "" << "";
    }
    void configuracionOdbcPropia() {
        QFETCH(QStringList, archivos);
        QFETCH(QString, sysini);
        QFETCH(QString, ini);
        QTemporaryDir d;
        // The program folder is made even for the "nada" row, so only the surrounding files differ
        // between rows.
        QDir(d.path()).mkpath("lib/cotizador-vida");
        for (const QString& a : archivos) {
            // QFile does not create missing folders, so each file's parent folder is made first.
            QDir(d.path()).mkpath(QFileInfo(d.filePath(a)).path());
            QVERIFY(QFile(d.filePath(a)).open(QIODevice::WriteOnly));
        }
        // The second argument is the installed configuration folder relative to the program
        // folder. From lib/cotizador-vida, "../../etc/cotizador-vida" reaches etc/cotizador-vida
        // under the temporary root.
        const auto c = gui::ConfiguracionOdbcPropia(S(d.filePath("lib/cotizador-vida")), "../../etc/cotizador-vida");
        if (sysini.isEmpty()) {
            QVERIFY(!c);
            return;
        }
        QVERIFY(c);
        // odbcsysini is a folder (the one holding odbcinst.ini), while odbcini names the odbc.ini
        // file itself.
        QCOMPARE(Q(c->odbcsysini.string()), d.filePath(sysini));
        QCOMPARE(Q(c->odbcini.string()), d.filePath(ini));
    }
};

// ---------------------------------------------------------------- the windows

class PruebaVentanas : public QObject {
    Q_OBJECT
private slots:
    void inicio() {
        // Pantalla builds the main window v in its starting state; the checks below pin the
        // defaults the window models set before any input.
        Pantalla p;
        QCOMPARE(p.v->windowTitle(), QString("Cotizador de Vida"));
        QVERIFY(p.v->comMoneda->isEnabled());
        QVERIFY(!p.v->dbcProducto->isEnabled());
        QVERIFY(!p.v->chkbit->isEnabled());
        QVERIFY(p.v->butCalcular->isVisible());
        // The "&" marks L as the accelerator, which cotizacionCompletaCalculada later presses with
        // Alt+L.
        QCOMPARE(p.v->butCalcular->text(), QString("Ca&lcular"));
        QVERIFY(!p.v->butGenerar->isEnabled());
        QVERIFY(!p.v->dbgProductosPaquete->isVisible());
        QCOMPARE(p.v->comFormaPago->currentText(), QString("Anual"));
        QCOMPARE(p.v->comSexo->currentText(), QString("Masculino"));
        QCOMPARE(p.v->lbldate->text(), QString("15/06/2025"));
        QVERIFY(!p.v->mnuAbrir->isEnabled());
        // The default Pantalla keeps the database menu and the interest-rate field hidden, while
        // Pantalla("Oficina") shows both.
        QVERIFY(!p.v->mnuBaseDatos->isVisible());  // agents
        QVERIFY(!p.v->txtTasaInteres->isVisible());
    }

    void edadTecleadaDisparaLasReglas_data() {
        // "menor" is the text expected in the minor-age field: a single space for an adult, the
        // age itself for a minor, and empty when the age is rejected.
        QTest::addColumn<QString>("edad");
        QTest::addColumn<QString>("menor");
        QTest::addColumn<bool>("menorHabilitado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("adulto") << "35" << " " << true << "";
        QTest::newRow("menor") << "12" << "12" << false << "";
        QTest::newRow("70 se acepta") << "70" << " " << true << "";
        // 70 is the last accepted age; 701 is over the limit, so the warning appears and the age
        // field is emptied.
        QTest::newRow("701 se rechaza") << "701" << "" << false << "La Edad Máxima de aceptación  es de 70 de años.";
    }
    void edadTecleadaDisparaLasReglas() {
        QFETCH(QString, edad);
        QFETCH(QString, menor);
        QFETCH(bool, menorHabilitado);
        QFETCH(QString, mensaje);
        Pantalla p;
        // Escribir's third argument moves focus to that widget, so the name field is left and its
        // leaving rule runs.
        Escribir(p.v->txtNombre, "ana lópez", p.v->txtEdad);
        QCOMPARE(p.v->txtNombre->text(), QString("ANA LÓPEZ"));  // the name left: capitals
        Escribir(p.v->txtEdad, edad);  // still in the field
        QCOMPARE(p.v->txtedad_menor->text(), menor);
        // Its own state: the educational frame around it stays hidden and disabled for now.
        QCOMPARE(p.v->txtedad_menor->isEnabledTo(p.v->txtedad_menor->parentWidget()), menorHabilitado);
        // Every age typed passes through a first digit below 19, which answers "No" for the smoker.
        QCOMPARE(p.v->comFuma->currentText(), QString("No"));
        // An accepted age stays as typed with no message; a rejected one leaves one informational
        // message and an empty field.
        if (mensaje.isEmpty()) {
            QVERIFY(p.ui.mensajes.empty());
            QCOMPARE(p.v->txtEdad->text(), edad);
            // Riders follow the age: the six main ones offered once an age is typed.
            QVERIFY(p.v->chkma->isEnabled());
        } else {
            QCOMPARE(p.ui.Textos(), QStringList{mensaje});
            QCOMPARE(Q(p.ui.mensajes[0].titulo), QString("Validación"));
            QVERIFY(p.ui.mensajes[0].estilo == app::EstiloMensaje::Informacion);
            QCOMPARE(p.v->txtEdad->text(), QString());
        }
    }

    void edadDeMenorAlSalirYFechaDeNacimiento() {
        Pantalla p;
        Escribir(p.v->txtEdad, "18", p.v->txtFechaNacimiento);
        QCOMPARE(p.v->txtedad_menor->text(), QString(" "));  // left at 18: no child
        Escribir(p.v->txtFechaNacimiento, "15/06/1990", p.v->comSexo);
        QCOMPARE(p.v->txtEdad->text(), QString("35"));
        QCOMPARE(p.v->txtFechaNacimiento->text(), QString("15/06/1990"));
        Escribir(p.v->txtFechaNacimiento, "01/01/2030", p.v->comSexo);
        QCOMPARE(p.ui.Textos(), QStringList{"fecha invalida verifique"});
        QCOMPARE(p.v->txtFechaNacimiento->text(), QString());
        QCOMPARE(QApplication::focusWidget(), p.v->txtFechaNacimiento);  // the rule puts it back
    }

    // The space bar ticks a box as the mouse does, and through the same rules: the age limits
    // hold either way.
    void bitPorEdadConRatonYConEspacio_data() {
        // conRaton chooses between a mouse click and the space bar. At 60 the tick is refused with
        // the kEdad18a55 message, and at 55 it is kept.
        QTest::addColumn<bool>("conRaton");
        QTest::addColumn<int>("edad");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("ratón, 60 años") << true << 60 << QStringList{kEdad18a55} << false;
        QTest::newRow("ratón, 55 años") << true << 55 << QStringList{} << true;
        QTest::newRow("espacio, 60 años") << false << 60 << QStringList{kEdad18a55} << false;
        QTest::newRow("espacio, 55 años") << false << 55 << QStringList{} << true;
    }
    void bitPorEdadConRatonYConEspacio() {
        QFETCH(bool, conRaton);
        QFETCH(int, edad);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, marcada);
        Pantalla p;
        // Asegurado fills the insured's name and age, and Linea chooses currency, plan and term,
        // as in every test below.
        p.Asegurado("ANA", QString::number(edad));
        p.Linea("Pesos", "Temporal Veralta", "20");
        QVERIFY(p.ui.mensajes.empty());
        QVERIFY(p.v->chkbit->isEnabled());
        if (conRaton) {
            // The click lands near the box's left edge, half-way down its height.
            QTest::mouseClick(p.v->chkbit, Qt::LeftButton, {}, QPoint(6, p.v->chkbit->height() / 2));
        } else {
            // The box is given keyboard focus as tabbing would before the space bar is pressed.
            p.v->chkbit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(p.v->chkbit, Qt::Key_Space);
        }
        QCOMPARE(p.ui.Textos(), mensajes);
        if (!mensajes.isEmpty()) QCOMPARE(Q(p.ui.mensajes[0].titulo), QString("Validación"));
        QCOMPARE(p.v->chkbit->isChecked(), marcada);
        // p.w is the window model; its chkbit.marcada must agree with what the screen shows,
        // refused or not.
        QCOMPARE(p.w->chkbit.marcada, marcada);
    }

    void exclusionesDeAccidenteSeVen() {
        Pantalla p;
        p.Asegurado("ANA", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        // Ticking M.A. disables chkdi and chkti; unticking it enables chkdi again.
        p.Clic(p.v->chkma);
        QVERIFY(p.v->chkma->isChecked());
        QVERIFY(!p.v->chkdi->isEnabled());
        QVERIFY(!p.v->chkti->isEnabled());
        p.Clic(p.v->chkma);
        QVERIFY(p.v->chkdi->isEnabled());
    }

    void cotizacionCompletaCalculada() {
        Pantalla p;
        p.Asegurado("ana lopez", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        // Choosing the plan fills the product number, term, participation and global sum insured
        // shown here.
        QCOMPARE(p.v->txtProducto->text(), QString("1"));
        QCOMPARE(p.v->dbcPlazo->currentText(), QString("20"));
        QCOMPARE(p.v->txtParticipacion->text(), QString("100"));
        QCOMPARE(p.v->txtSumaAseguradaGlobal->text(), QString("1,000,000.00"));
        // The agent number is typed and then the field is left, so the name replaces the number.
        QCOMPARE(p.v->txtAgente->text(), QString("VERALTA,S.A.B."));  // the agent number, then the name left
        p.Clic(p.v->chkma);
        QVERIFY(p.ui.mensajes.empty());
        // "Ca&lcular" by its accelerator.
        // A button's accelerator presses it as a click would, once the press has been drawn.
        QTest::keyClick(p.v.get(), Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(p.v->butGenerar->isEnabled());
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        QTableWidget* g = p.v->dbgProductosCotizacion;
        QCOMPARE(g->horizontalHeaderItem(1)->text(), QString("Suma Asegurada"));
        QCOMPARE(g->horizontalHeaderItem(4)->text(), QString("SubTotal"));
        // Row 0 is the basic cover and row 1 the M.A. rider. Money in grid cells carries a
        // trailing space, unlike txtSumaAseguradaGlobal.
        QCOMPARE(Celda(g, 0, 0), QString("Básica Temporal Veralta"));
        QCOMPARE(Celda(g, 0, 1), QString("1,000,000.00 "));
        QCOMPARE(Celda(g, 0, 3), QString("350.00 "));
        QCOMPARE(Celda(g, 1, 0), QString("M.A."));
        QCOMPARE(Celda(g, 1, 2), QString("800.00 "));
        QVERIFY(!p.v->txtprimaneta->text().isEmpty());
        // The screen shows exactly the text the model holds, not a value it formats on its own.
        QCOMPARE(p.v->txtprimaneta->text(), Q(p.w->txtprimaneta.texto));
        QCOMPARE(p.v->txtderechopoliza->text(), QString("600.00 "));
        QCOMPARE(p.v->txt1erRecibo->text(), Q(p.w->txt1erRecibo.texto));
        QVERIFY(p.v->butGenerar->isEnabled());
        QVERIFY(p.v->dbgProductosPaquete->isEnabled());
        // The package grid takes the term of 20 from the chosen line.
        QCOMPARE(Celda(p.v->dbgProductosPaquete, 0, 2), QString("20"));
    }

    void generarAbreElEstudio() {
        Pantalla p;
        p.Asegurado("ana lopez", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        p.Clic(p.v->butCalcular);
        QVERIFY(p.ui.mensajes.empty());
        bool visto = false;
        // alMostrar runs the callback registered under a window's name when the interaction shows
        // that dialog. The static_cast relies on "frmEstudio" being a VistaEstudio.
        p.ui.alMostrar["frmEstudio"] = [&](QDialog& d) {
            auto& e = static_cast<gui::VistaEstudio&>(d);
            visto = true;
            QCOMPARE(e.windowTitle(), QString("Estudio resultante para : ANA LOPEZ"));
            QTableWidget* g = e.dbgPlan;
            QCOMPARE(g->columnCount(), 8);
            // A 20-year term gives 20 rows; the age column runs from 35 in year 1 to 35+19=54 in
            // year 20.
            QCOMPARE(g->rowCount(), 20);
            QCOMPARE(g->horizontalHeaderItem(2)->text(), QString("Protección Total"));
            QCOMPARE(g->horizontalHeaderItem(7)->text(), QString("Años Prorrogados"));
            QCOMPARE(g->item(0, 0)->text(), QString("1"));
            QCOMPARE(g->item(0, 1)->text(), QString("35"));
            QCOMPARE(g->item(19, 1)->text(), QString("54"));
            QCOMPARE(g->item(0, 2)->text(), QString("1,000,000.00"));
            // 750 twips over 50 pixels is 15 twips per pixel.
            QCOMPARE(g->columnWidth(0), 50);  // 750 twips
            // A column never cuts its header.
            QVERIFY(g->columnWidth(3) >= g->fontMetrics().horizontalAdvance("Prima Anualizada"));
            QCOMPARE(e.Label5->text(), Q(e.modelo.Label5.texto));
            QVERIFY(!e.Label5->text().isEmpty());
            QVERIFY(!e.chkImpresionDescripcion->isChecked());
            const auto series = e.grafica->chart()->series();
            QCOMPARE(series.size(), 3);
            QCOMPARE(static_cast<QLineSeries*>(series[0])->count(), 20);
            // The first series is the protection; 1,000,000.00 appears as 1000 because the axis
            // counts thousands.
            QCOMPARE(static_cast<QLineSeries*>(series[0])->at(0).y(), 1000.0);  // in thousands
            // The protection on the left, the surrender value and the fund on a scale of their
            // own at the right; whole policy years below.
            auto* izquierda = static_cast<QValueAxis*>(e.grafica->chart()->axes(Qt::Vertical, series[0]).at(0));
            auto* derecha = static_cast<QValueAxis*>(e.grafica->chart()->axes(Qt::Vertical, series[1]).at(0));
            QCOMPARE(izquierda->titleText(), QString("Miles de Pesos"));
            QCOMPARE(izquierda->alignment(), Qt::AlignLeft);
            QCOMPARE(derecha->alignment(), Qt::AlignRight);
            QCOMPARE(e.grafica->chart()->axes(Qt::Vertical, series[2]).at(0), derecha);
            // mayor collects the largest point of the surrender-value and fund series, the two on
            // the right axis.
            double mayor = 0;
            for (int k : {1, 2})
                for (const QPointF& p : static_cast<QLineSeries*>(series[k])->points()) mayor = std::max(mayor, p.y());
            // Its own scale: the values fill it, whatever the protection.
            QVERIFY(derecha->max() >= mayor);
            // The right axis reaches at least mayor and at most twice the larger of 1 and mayor,
            // so it is not stretched to the protection's scale. The floor of 1 covers series that
            // are all zero.
            QVERIFY2(derecha->max() <= 2 * std::max(1.0, mayor), qPrintable(QString("%1 %2").arg(derecha->max()).arg(mayor)));
            auto* anos = static_cast<QValueAxis*>(e.grafica->chart()->axes(Qt::Horizontal).at(0));
            QCOMPARE(anos->tickType(), QValueAxis::TicksDynamic);
            QCOMPARE(anos->tickInterval(), 2.0);  // 20 years: a tick every 2, on whole years
            QCOMPARE(anos->tickAnchor(), 0.0);
            // "Impresoras" cancelled at its dialog prints and records nothing; "Guardar PDF"
            // writes the proposal where the person says.
            e.Impresoras->click();
            // impresorasPedidas counts the print-dialog requests the interaction received.
            QCOMPARE(p.ui.impresorasPedidas, 1);
            QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
            QTemporaryDir carpeta;
            // Setting ui.pdf makes the save dialog answer with this path.
            p.ui.pdf = fs::path(carpeta.filePath("propuesta.pdf").toStdString());
            e.butGuardarPdf->click();
            // More than 1000 bytes shows a real document was written, not an empty file.
            QVERIFY2(fs::exists(*p.ui.pdf) && fs::file_size(*p.ui.pdf) > 1000, qPrintable(p.ui.Textos().join("; ")));
            QCOMPARE(p.agentes.usos.size(), size_t{1});  // the saved proposal is recorded, the cancelled one not
            // Earlier messages are cleared, so the check after the dialog sees only what closing
            // and returning add.
            p.ui.mensajes.clear();
            e.butTerminar->click();
            QVERIFY(!e.modelo.abierto);
        };
        // Alt+G must open the study dialog; QTRY_VERIFY waits until the callback has run.
        QTest::keyClick(p.v.get(), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(visto);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        // ventanas lists every dialog shown in order; exactly one is expected here.
        QCOMPARE(p.ui.ventanas, std::vector<QString>{"frmEstudio"});
    }

    void modoTarifaHastaLaHoja() {
        Pantalla p;
        p.Asegurado("tarifa", "40");
        p.Linea("Pesos", "Temporal Veralta", "20");
        p.Clic(p.v->butTarifas);
        // The tariff mode hides the net premium and shows the age range, the button back to the
        // quote and the summary option.
        QVERIFY(!p.v->txtprimaneta->isVisible());
        QVERIFY(p.v->txtEdadFinal->isVisible());
        QVERIFY(p.v->butCotizador->isVisible());
        QVERIFY(p.v->optResumen->isChecked());
        Escribir(p.v->txtEdadInicial, "40", p.v->txtEdadFinal);
        // The final age is left by moving focus back to the initial age, so its leaving rule runs
        // too.
        Escribir(p.v->txtEdadFinal, "42", p.v->txtEdadInicial);
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        // Ages 40 to 42 give one row each: 3 rows, starting at 40.
        QCOMPARE(p.v->dbgProductosCotizacion->rowCount(), 3);
        QCOMPARE(Celda(p.v->dbgProductosCotizacion, 0, 0), QString("40"));
        QTemporaryDir d;
        bool visto = false;
        p.ui.alMostrar["frmTarifa"] = [&](QDialog& dlg) {
            auto& t = static_cast<gui::VistaTarifa&>(dlg);
            visto = true;
            QCOMPARE(t.windowTitle(), QString("Tarifas"));
            QCOMPARE(t.dbgPlan->columnCount(), 9);
            QCOMPARE(t.dbgPlan->rowCount(), 3);
            QCOMPARE(t.dbgPlan->horizontalHeaderItem(2)->text(), QString("Recibos Subsecuentes"));
            QCOMPARE(t.dbgPlan->item(2, 0)->text(), QString("42"));
            // Exportar returns true once the CSV is written; its contents are read after the
            // dialog closes.
            QVERIFY(t.Exportar(d.filePath("t.csv")));
            p.ui.pdf = fs::path(d.filePath("tarifas.pdf").toStdString());
            t.butGuardarPdf->click();
            QVERIFY2(fs::exists(*p.ui.pdf) && fs::file_size(*p.ui.pdf) > 1000, qPrintable(p.ui.Textos().join("; ")));
            p.ui.mensajes.clear();
            t.butTerminar->click();
        };
        p.Clic(p.v->butGenerar);
        QVERIFY(visto);
        QCOMPARE(p.ui.ventanas, std::vector<QString>{"frmTarifa"});
        QFile csv(d.filePath("t.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lineas = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
        // A header plus the 3 age rows gives 4 non-empty lines.
        QCOMPARE(lineas.size(), 4);
        QVERIFY(lineas[0].startsWith("Edad,Prima SFP,Recibos Subsecuentes"));
        QVERIFY(lineas[1].startsWith("40,"));
        // "Individual" in the same mode opens the illustration instead.
        p.Clic(p.v->optDetalle);
        // The option is held in the model as well as on screen, and the summary option is cleared.
        QVERIFY(p.w->optDetalle.seleccionado && !p.w->optResumen.seleccionado);
        p.Clic(p.v->butGenerar);
        QCOMPARE(p.ui.ventanas.back(), QString("frmEstudio"));
    }

    void aportacionesYsuBotonNo() {
        Pantalla p;
        p.ui.alMostrar["frmAportaciones"] = [](QDialog& d) {
            auto& a = static_cast<gui::VistaAportaciones&>(d);
            // The dialog opens with no payments and the increment-rate field hidden.
            QCOMPARE(a.txtNoPagos->text(), QString("0"));
            QVERIFY(!a.txtTasaIncremento->isVisible());
            // Leaving the payments field moves focus to the amount field.
            Escribir(a.txtNoPagos, "3", a.txtmontoAportacion);
            Escribir(a.txtmontoAportacion, "", a.txtFondoFinal);  // left empty: back to "0"
            QCOMPARE(a.txtmontoAportacion->text(), QString("0"));
            Escribir(a.txtmontoAportacion, "1000", a.txtFondoFinal);
            QTest::mouseClick(a.butAceptar, Qt::LeftButton);
        };
        p.Clic(p.v->cmdPrimasAdicionales);
        // The warning from leaving the amount empty is checked only after the dialog returns,
        // since the interaction collects it.
        QCOMPARE(p.ui.Textos(), QStringList{"El Valor no puede quedar en blanco"});
        // Accepting copies the 3 payments and the amount of 1000 into the shared process state.
        QCOMPARE(p.proceso.AportNumPagos, 3);
        QCOMPARE(p.proceso.AportMonto, 1000.0);
        // With contributions set, butNo replaces cmdPrimasAdicionales. Pressing it clears the
        // payments and brings the button back.
        QVERIFY(p.v->butNo->isVisible());
        QVERIFY(!p.v->cmdPrimasAdicionales->isVisible());
        p.Clic(p.v->butNo);
        QVERIFY(p.v->cmdPrimasAdicionales->isVisible());
        QCOMPARE(p.proceso.AportNumPagos, 0);
    }

    void edadDelTutorParaElBitfDeUnMenor() {
        Pantalla p;
        p.Asegurado("NIÑO", "10");
        // The educational plan is chosen with an empty term; for a child of 10 this makes Chkbitf
        // available.
        p.Linea("Pesos", "Educacional Veralta", "");
        QVERIFY(p.v->Chkbitf->isEnabled());
        p.ui.alMostrar["frmedad"] = [](QDialog& d) {
            auto& e = static_cast<gui::VistaEdad&>(d);
            QCOMPARE(e.windowTitle(), QString("Edad del Padre o Tutor"));
            // "cmdregresa" stays disabled until a guardian's age is typed; after typing, the rule
            // moves focus to it.
            QVERIFY(!e.cmdregresa->isEnabled());
            Escribir(e.txtEdad, "40");
            QVERIFY(e.cmdregresa->isEnabled());
            QCOMPARE(QApplication::focusWidget(), e.cmdregresa);
            // The space bar presses the focused button and closes the dialog.
            QTest::keyClick(e.cmdregresa, Qt::Key_Space);
        };
        p.Clic(p.v->Chkbitf);
        QCOMPARE(p.ui.ventanas, std::vector<QString>{"frmedad"});
        // The guardian's age reaches the process state, and the box ends ticked.
        QCOMPARE(p.proceso.EdadPadreTutor, 40);
        QVERIFY(p.v->Chkbitf->isChecked());
    }

    void ctrlXCortaEnUnCampoYSaleFueraDeEl() {
        Pantalla p;
        p.v->txtNombre->setFocus();
        // F1 with no manual present opens nothing and only reports on the status bar.
        QTest::keyClick(p.v->txtNombre, Qt::Key_F1);
        QVERIFY(p.ui.abiertos.empty());
        QVERIFY(p.v->statusBar()->currentMessage().contains("No se encontró el manual de usuario"));
        QDir(p.carpeta.path()).mkpath("manual");
        QFile(p.carpeta.filePath("manual/manual.pdf")).open(QIODevice::WriteOnly);
        // Once manual/manual.pdf exists in the program folder, F1 from another field opens it.
        // abiertos records each opened path.
        QTest::keyClick(p.v->txtEdad, Qt::Key_F1);
        QCOMPARE(p.ui.abiertos.size(), size_t{1});
        QCOMPARE(Q(p.ui.abiertos[0].string()), p.carpeta.filePath("manual/manual.pdf"));
        // In a text field Ctrl+X cuts what is selected: the program goes on.
        Escribir(p.v->txtNombre, "ANA LOPEZ");
        p.v->txtNombre->selectAll();
        QTest::keyClick(p.v->txtNombre, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!p.terminado);
        QCOMPARE(p.v->txtNombre->text(), QString());
        // The cut reaches the window model too: its name text is empty.
        QCOMPARE(p.w->txtNombre.texto, std::string());
        QCOMPARE(QApplication::clipboard()->text(), QString("ANA LOPEZ"));
        // Elsewhere it is "&Salir"; with nothing on screen that would be lost, at once.
        p.v->comSexo->setFocus(Qt::TabFocusReason);
        // The combo box has focus here, so Ctrl+X is not a cut.
        QTest::keyClick(p.v->comSexo, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(p.terminado);
        // No question was asked, since nothing had been entered.
        QVERIFY(p.ui.preguntas.empty());
    }

    // "&Salir" with a quote on screen asks first; "No" keeps everything as it was.
    void salirConUnaCotizacionPregunta() {
        Pantalla p;
        p.Asegurado("ana lopez", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        // respuestas queues the answers to questions; this single false answers "No" to the first
        // one.
        p.ui.respuestas = {false};
        p.Clic(p.v->Command1);
        QVERIFY(!p.terminado);
        QCOMPARE(p.ui.preguntas.size(), size_t{1});
        QCOMPARE(Q(p.ui.preguntas[0].titulo), QString("Salir"));
        // After "No" the entered name and product are still there.
        QCOMPARE(p.v->txtNombre->text(), QString("ANA LOPEZ"));
        QCOMPARE(p.v->txtProducto->text(), QString("1"));
        p.v->comSexo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.v->comSexo, Qt::Key_X, Qt::ControlModifier);
        // Ctrl+X asks a second question, and this time the program ends; respuestas had only the
        // one "No".
        QCOMPARE(p.ui.preguntas.size(), size_t{2});
        QVERIFY(p.terminado);
    }

    void baseDeDatosParaOficina() {
        // The "Oficina" profile shows the database menu and the interest-rate field that agents do
        // not see.
        Pantalla p("Oficina");
        QVERIFY(p.v->mnuBaseDatos->isVisible());
        QVERIFY(p.v->mnuBaseDatos->isEnabled());
        QVERIFY(p.v->txtTasaInteres->isVisible());
        // baseElegida is the file the interaction's picker returns when the menu asks for a
        // database.
        p.ui.baseElegida = S(p.carpeta.filePath("031208.svi"));
        p.v->mnuBaseDatos->trigger();
        // Binding the chosen file raises no message and enables the open and save-as menus.
        QVERIFY(p.ui.mensajes.empty());
        QVERIFY(p.v->mnuAbrir->isEnabled());
        QVERIFY(p.v->mnuGuardarComo->isEnabled());
        // The engine follows the catalogue just bound.
        p.Asegurado("ana", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        // The calculation from the bound catalogue gives the same basic sum insured as the default
        // one.
        QCOMPARE(Celda(p.v->dbgProductosCotizacion, 0, 1), QString("1,000,000.00 "));
    }

    void entradaDelUsuario() {
        // Pantalla is not used: the application is built directly on the test interaction, test
        // agents and an empty temporary folder. "núñez" is the only known account, with the
        // "Agentes" profile.
        InteraccionPrueba ui;
        AgentesPrueba agentes;
        agentes.cuentas["núñez"] = {{"perfil", "Agentes"}};
        QTemporaryDir carpeta;
        app::Aplicacion aplicacion(ui, agentes, S(carpeta.path()));
        gui::VistaUsuario v(aplicacion.login);
        int abiertas = 0;
        // entrar is the login window's hook into the application; it runs Entrar with the test's
        // fixed day.
        v.entrar = [&] { return aplicacion.Entrar(kHoy); };
        connect(&v, &gui::VistaUsuario::aceptado, [&] { ++abiertas; });
        v.show();
        Activar(&v);
        Escribir(v.txtUsuario, "nadie");
        QTest::mouseClick(v.Command1, Qt::LeftButton);
        // An unknown login gets the "does not exist" message, its field is emptied, and the window
        // is not accepted.
        QVERIFY(!ui.mensajes.empty());
        QCOMPARE(Q(ui.mensajes.back().texto), QString("No existe ese Login en el Sistema"));
        QCOMPARE(v.txtUsuario->text(), QString());
        QCOMPARE(abiertas, 0);
        Escribir(v.txtUsuario, "núñez");
        // Return triggers the default "&Aceptar" button, so the window is accepted once.
        QTest::keyClick(v.txtUsuario, Qt::Key_Return);  // "&Aceptar" is the default button
        QCOMPARE(abiertas, 1);
        // The accepted login is kept as the system user, and Principal() then succeeds.
        QCOMPARE(aplicacion.proceso.UsuarioSistema, std::string("núñez"));
        QVERIFY(aplicacion.Principal());
    }
};

// ---------------------------------------------------------------- screenshots

class PruebaCapturas : public QObject {
    Q_OBJECT
private slots:
    void ventanas() {
        {
            gui::VistaLogo logo;
            logo.show();
            Capturar(&logo, "frmLogo.png");
            InteraccionPrueba ui;
            AgentesPrueba agentes;
            // "/" is passed as the program folder, since these windows are only shown and
            // captured.
            app::Aplicacion aplicacion(ui, agentes, "/");
            gui::VistaUsuario login(aplicacion.login);
            login.show();
            Capturar(&login, "frmUsuario.png");
        }
        Pantalla p("Oficina");
        Capturar(p.v.get(), "frmCotizador-inicio.png");
        p.Asegurado("ana lópez ruiz", "35");
        p.Linea("Pesos", "Dotal Veralta", "20");
        // The captured quote has the chkbit and M.A. riders ticked before it is calculated.
        p.Clic(p.v->chkbit);
        p.Clic(p.v->chkma);
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        Capturar(p.v.get(), "frmCotizador-calculada.png");
        // The study is captured at a fixed size so every run gives the same picture.
        p.ui.alMostrar["frmEstudio"] = [](QDialog& d) {
            d.resize(1024, 740);
            Capturar(&d, "frmEstudio.png");
        };
        p.Clic(p.v->butGenerar);
        p.ui.alMostrar["frmAportaciones"] = [](QDialog& d) {
            auto& a = static_cast<gui::VistaAportaciones&>(d);
            Escribir(a.txtNoPagos, "5", a.txtmontoAportacion);
            Capturar(&d, "frmAportaciones.png");
        };
        p.Clic(p.v->cmdPrimasAdicionales);
        {
            // frmedad is built and shown directly, not through the interaction, so it is not added
            // to ventanas.
            app::FrmEdad edad(p.ui, p.proceso);
            gui::VistaEdad v(edad, kHoy);
            v.show();
            Escribir(v.txtFechaNacimiento, "12/03/1985", v.txtEdad);
            Capturar(&v, "frmedad.png");
        }
        // The tariff mode covers ages 25 to 60, so the captured grid has 36 rows.
        p.Clic(p.v->butTarifas);
        Escribir(p.v->txtEdadInicial, "25", p.v->txtEdadFinal);
        Escribir(p.v->txtEdadFinal, "60", p.v->txtEdadInicial);
        p.Clic(p.v->butCalcular);
        Capturar(p.v.get(), "frmCotizador-tarifa.png");
        p.ui.alMostrar["frmTarifa"] = [](QDialog& d) {
            // Any window state is cleared so the fixed size takes effect.
            d.setWindowState(Qt::WindowNoState);
            d.resize(1024, 768);
            Capturar(&d, "frmTarifa.png");
        };
        p.Clic(p.v->butGenerar);
        // Three dialogs reached ventanas through the interaction: frmEstudio, frmAportaciones and
        // frmTarifa.
        QCOMPARE(p.ui.ventanas.size(), size_t{3});
    }
};

int main(int argc, char** argv) {
    // The QApplication must exist before any test class creates a widget; PrepararAplicacion runs
    // next, before any group starts.
    QApplication app(argc, argv);
    PrepararAplicacion();
    // The first argument names the group: plataforma, ventanas or capturas.
    return CorrerGrupos(argc, argv,
                        {GrupoDe<PruebaPlataforma>("plataforma"), GrupoDe<PruebaVentanas>("ventanas"),
                         GrupoDe<PruebaCapturas>("capturas")});
}

#include "prueba_gui.moc"
