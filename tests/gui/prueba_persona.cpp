// The main window as a person uses it, on the real widgets: amounts typed key by key, lists
// chosen by every means, a saved quote reopened and calculated, errors that must not end the
// program.
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "apoyo_gui.h"
#include "gui/enlace.h"
#include "gui/interaccion_qt.h"
#include "gui/vista_dialogos.h"
#include "gui/vista_estudio.h"
#include "gui/vista_tarifa.h"
#include <QHeaderView>

using namespace prueba_gui;
using cv::gui::Q;
using cv::gui::S;

namespace {

std::string Leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The premium fields and the results grid as the screen shows them.
QStringList Resultados(const Pantalla& p) {
    QStringList r;
    for (QLineEdit* e : {p.v->txtprimaneta, p.v->txtPagoFraccionado, p.v->txtderechopoliza, p.v->txtTotal,
                         p.v->txt1erRecibo, p.v->txtSubsecuentes})
        r << e->text();
    const QTableWidget* g = p.v->dbgProductosCotizacion;
    for (int f = 0; f < g->rowCount(); ++f)
        for (int c = 0; c < g->columnCount(); ++c) r << Celda(g, f, c);
    return r;
}

}  // namespace

// ---------------------------------------------------------------- amounts typed key by key

class PruebaTecleo : public QObject {
    Q_OBJECT
private slots:
    // "1,000,000" passes through "1," and "1,00": nothing is refused while it is typed, and
    // the finished text is the sum.
    void sumaYPrimaConSeparadores_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("alSalir");
        QTest::newRow("suma") << "txtSumaAseguradaGlobal" << "1,000,000" << "1,000,000.00";
        QTest::newRow("suma con centavos") << "txtSumaAseguradaGlobal" << "2,500,000.5" << "2,500,000.50";
        QTest::newRow("prima") << "txtPrimaTotal" << "30,000" << "30,000.00 ";
    }
    void sumaYPrimaConSeparadores() {
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(QString, alSalir);
        Pantalla p;
        auto* e = static_cast<QLineEdit*>(p.v->enlace.Widget(S(campo)));
        Escribir(e, tecleado);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(e->text(), tecleado);
        p.v->txtNumAge->setFocus(Qt::TabFocusReason);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(e->text(), alSalir);
    }

    // A smoker chosen first and then given the age 45 typed key by key is priced as a smoker,
    // as when the age comes first.
    void fumadorAntesDeLaEdad() {
        QStringList primas;
        for (bool fumaPrimero : {true, false}) {
            Pantalla p;
            Escribir(p.v->txtNombre, "ana", p.v->comFuma);
            if (fumaPrimero) Elegir(p.v->comFuma, "Si");
            Escribir(p.v->txtEdad, "45", p.v->txtFechaNacimiento);
            if (!fumaPrimero) Elegir(p.v->comFuma, "Si");
            QCOMPARE(p.v->comFuma->currentText(), QString("Si"));
            Escribir(p.v->txtSumaAseguradaGlobal, "1000000", p.v->txtNumAge);
            Escribir(p.v->txtNumAge, "7", p.v->txtAgente);
            p.Linea("Pesos", "Temporal Veralta", "20");
            p.Clic(p.v->butCalcular);
            QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
            primas << p.v->txtprimaneta->text();
        }
        QCOMPARE(primas[0], primas[1]);
    }

    // A text left unfinished is refused when the field is left, with the field's own message.
    void sumaInconclusaAlSalir() {
        Pantalla p;
        Escribir(p.v->txtSumaAseguradaGlobal, "1,00", p.v->txtNumAge);
        QCOMPARE(p.ui.Textos(), QStringList{"Ingresa un Numero"});
        QCOMPARE(p.v->txtSumaAseguradaGlobal->text(), QString());
        QCOMPARE(QApplication::focusWidget(), p.v->txtSumaAseguradaGlobal);
    }

    // Escape closes a dialog as its close box does: "Aportaciones" keeps what was typed and
    // changes nothing on the main window; the tutor's age not given leaves BITF unticked.
    void dialogosConEscape() {
        Pantalla p;
        p.ui.alMostrar["frmAportaciones"] = [](QDialog& d) {
            auto& a = static_cast<cv::gui::VistaAportaciones&>(d);
            Escribir(a.txtNoPagos, "4");
            QTest::keyClick(a.txtNoPagos, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        };
        p.Clic(p.v->cmdPrimasAdicionales);
        QVERIFY(p.v->cmdPrimasAdicionales->isVisible());
        QVERIFY(!p.v->butNo->isVisible());
        QCOMPARE(p.w->Aportaciones().txtNoPagos.texto, std::string("4"));
        QCOMPARE(p.proceso.AportNumPagos, 0);
        p.Asegurado("NIÑO", "10");
        p.Linea("Pesos", "Educacional Veralta", "");
        p.ui.alMostrar["frmedad"] = [](QDialog& d) {
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        };
        p.Clic(p.v->Chkbitf);
        QCOMPARE(p.ui.ventanas.back(), QString("frmedad"));
        QVERIFY(!p.v->Chkbitf->isChecked());
        QCOMPARE(p.proceso.EdadPadreTutor, 0);
    }

    // "Cancelar" by mouse closes the dialog at once, its fields as "Ca&lcular" left them
    // (empty): the first field's leaving rule does not stop it with a message.
    void aportacionesCanceladas() {
        Pantalla p;
        for (auto* c : {&p.w->Aportaciones().txtNoPagos, &p.w->Aportaciones().txtmontoAportacion,
                        &p.w->Aportaciones().txtFondoFinal})
            c->texto.clear();
        bool cerrado = false;
        p.ui.alMostrar["frmAportaciones"] = [&cerrado](QDialog& d) {
            auto& a = static_cast<cv::gui::VistaAportaciones&>(d);
            QTest::mouseClick(a.butCancelar, Qt::LeftButton);
            cerrado = !d.isVisible();
        };
        p.Clic(p.v->cmdPrimasAdicionales);
        QVERIFY(cerrado);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(p.proceso.AportNumPagos, 0);
    }

    // The contributions dialog reads the whole amount typed with separators.
    void aportacionesConSeparadores() {
        Pantalla p;
        p.ui.alMostrar["frmAportaciones"] = [](QDialog& d) {
            auto& a = static_cast<cv::gui::VistaAportaciones&>(d);
            Escribir(a.txtNoPagos, "3", a.txtmontoAportacion);
            Escribir(a.txtmontoAportacion, "10,000", a.txtFondoFinal);
            QTest::keyClick(a.txtFondoFinal, Qt::Key_Return);  // the dialog's default button
        };
        p.Clic(p.v->cmdPrimasAdicionales);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(p.proceso.AportNumPagos, 3);
        QCOMPARE(p.proceso.AportMonto, 10000.0);
        QVERIFY(p.v->butNo->isVisible());
    }
};

// ---------------------------------------------------------------- lists, by every means

class PruebaListas : public QObject {
    Q_OBJECT
private slots:
    // The attained-age list of the educational product: its entry chosen by a click on it
    // (the one already selected, too), a double click, Enter or the arrows gives the terms.
    void edadAlcanzadaEducacional_data() {
        QTest::addColumn<QString>("menor");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("medio");
        QTest::addColumn<QString>("plazo");
        const std::pair<const char*, Medio> medios[] = {
            {"clic", Medio::Clic}, {"doble clic", Medio::DobleClic}, {"Enter", Medio::Enter}, {"flechas", Medio::Flechas}};
        for (auto [nombre, medio] : medios) {
            // A child of 16 has one entry, already selected: only a click, a double click or
            // Enter can choose it.
            if (medio != Medio::Flechas)
                QTest::newRow(qPrintable(QString("16 años, E.A. 22, ") + nombre)) << "16" << 0 << int(medio) << "6";
            QTest::newRow(qPrintable(QString("5 años, E.A. 15, ") + nombre)) << "5" << 0 << int(medio) << "10";
            QTest::newRow(qPrintable(QString("5 años, E.A. 22, ") + nombre)) << "5" << 2 << int(medio) << "17";
        }
    }
    void edadAlcanzadaEducacional() {
        QFETCH(QString, menor);
        QFETCH(int, fila);
        QFETCH(int, medio);
        QFETCH(QString, plazo);
        Pantalla p;
        p.Asegurado("ana", "35");
        p.Linea("Pesos", "Educacional Veralta", "");
        Escribir(p.v->txtedad_menor, menor, p.v->List1);
        QVERIFY(p.v->List1->isEnabled());
        QCOMPARE(p.v->List1->currentRow(), 0);
        QCOMPARE(p.v->txtPlazo->text(), QString(" "));
        ElegirEnLista(p.v->List1, fila, static_cast<Medio>(medio));
        QCOMPARE(p.v->txtPlazo->text(), plazo);
        QCOMPARE(p.v->txtPago->text(), plazo);
        // and the product is quoted with it
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(Celda(p.v->dbgProductosPaquete, 0, 2), plazo);
        QVERIFY(!p.v->txtprimaneta->text().isEmpty());
    }

    // An increment chosen for a term that offers them, then a term that offers none: the list
    // is emptied, shows nothing, and the line is priced without growth, as a line entered
    // without it.
    void incrementoQueYaNoSeOfrece() {
        QStringList primas;
        for (bool conIncrementoAntes : {true, false}) {
            Pantalla p;
            p.Asegurado("ana", "35");
            p.Linea("Pesos", "Temporal Veralta", "20");
            if (conIncrementoAntes) {
                QVERIFY(p.v->comIncremento->isEnabled());
                Elegir(p.v->comIncremento, "10");
            }
            Elegir(p.v->dbcPago, "10");
            p.v->txtParticipacion->setFocus(Qt::TabFocusReason);
            QVERIFY(!p.v->comIncremento->isEnabled());
            QCOMPARE(p.v->comIncremento->count(), 0);
            QCOMPARE(p.v->comIncremento->currentText().trimmed(), QString());
            QCOMPARE(p.v->comIncremento->placeholderText().trimmed(), QString());
            p.Clic(p.v->butCalcular);
            QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
            QCOMPARE(p.v->Flujo().tabla.LineasCotizacion[1].Incremento, 0.0f);
            primas << p.v->txtprimaneta->text();
        }
        QCOMPARE(primas[0], primas[1]);
    }

    // Each combo of the line editor runs its rule however the entry is chosen: from the open
    // list (the entry already shown, too) or with the arrows on the closed combo.
    void combosDelEditor_data() {
        QTest::addColumn<bool>("flechas");
        QTest::newRow("ratón") << false;
        QTest::newRow("flechas") << true;
    }
    void combosDelEditor() {
        QFETCH(bool, flechas);
        auto elegir = [flechas](QComboBox* c, const QString& t) { flechas ? ElegirConFlechas(c, t) : Elegir(c, t); };
        Pantalla p;
        p.Asegurado("ana", "35");
        elegir(p.v->comMoneda, "Pesos");
        QVERIFY(p.v->dbcProducto->isEnabled());
        elegir(p.v->dbcProducto, "Temporal Veralta");
        QCOMPARE(p.v->txtProducto->text(), QString("1"));
        // The product shown chosen again: its rule runs again, the editor starts over.
        elegir(p.v->dbcProducto, "Temporal Veralta");
        QCOMPARE(p.v->txtProducto->text(), QString("1"));
        QVERIFY(p.v->dbcPago->isEnabled());
        elegir(p.v->dbcPago, "20");
        QCOMPARE(p.v->dbcPlazo->currentText(), QString("20"));
        p.v->txtParticipacion->setFocus(Qt::TabFocusReason);  // the payment term left: increments offered
        QVERIFY(p.v->comIncremento->isEnabled());
        elegir(p.v->comIncremento, "10");
        QCOMPARE(p.w->comIncremento.texto, std::string("10"));
        elegir(p.v->comFormaPago, "Mensual");
        QCOMPARE(p.w->comFormaPago.texto, std::string("Mensual"));
        elegir(p.v->comSexo, "Femenino");
        QCOMPARE(p.w->comSexo.texto, std::string("Femenino"));
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(p.w->dbgProductosPaquete.Celda(1, 3), std::string("20"));
    }
};

// ---------------------------------------------------------------- a saved quote reopened

class PruebaReabrir : public QObject {
    Q_OBJECT
private slots:
    // A two-line quote with riders, saved, opened on a fresh window and calculated with the
    // window's own buttons, gives the figures it had; saving it unchanged gives the same file.
    void reabiertaSeCalculaComoSeGuardo() {
        QTemporaryDir d;
        const fs::path archivo = S(d.filePath("q.cvi")), otra = S(d.filePath("r.cvi"));
        QStringList antes;
        {
            Pantalla p("Oficina");
            p.Asegurado("ana lopez", "35");
            p.Linea("Pesos", "Temporal Veralta", "20");
            Escribir(p.v->txtParticipacion, "60", p.v->comIncremento);
            p.Clic(p.v->chkbit);
            p.Clic(p.v->butAceptar);
            QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
            p.Clic(p.v->butAgregar);
            Elegir(p.v->dbcProducto, "Dotal Veralta");
            Elegir(p.v->dbcPago, "10");
            Escribir(p.v->txtParticipacion, "40", p.v->comIncremento);
            p.Clic(p.v->chkma);
            p.Clic(p.v->butAceptar);
            p.Clic(p.v->butCalcular);
            QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
            antes = Resultados(p);
            p.ui.baseElegida = S(p.carpeta.filePath("031208.svi"));
            p.v->mnuBaseDatos->trigger();
            p.ui.pdf = archivo;
            p.v->mnuGuardarComo->trigger();
            QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        }
        Pantalla p("Oficina");
        // The previous quote's figures on screen must not stay beside the opened one.
        p.Asegurado("otro", "50");
        p.Linea("Pesos", "Temporal Veralta", "10");
        p.Clic(p.v->butCalcular);
        QVERIFY(!p.v->txtprimaneta->text().isEmpty());
        p.ui.baseElegida = S(p.carpeta.filePath("031208.svi"));
        p.v->mnuBaseDatos->trigger();
        p.ui.abrir = archivo;
        p.v->mnuAbrir->trigger();
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(p.v->txtNombre->text(), QString("ANA LOPEZ"));
        QCOMPARE(p.v->txtprimaneta->text(), QString());
        QCOMPARE(p.v->dbgProductosCotizacion->rowCount(), 0);
        QCOMPARE(p.v->dbgProductosPaquete->rowCount(), 2);
        QVERIFY(p.v->butGenerar->isEnabled());
        // The line editor shows the last line, riders and all.
        QCOMPARE(p.v->txtProducto->text(), QString("15"));
        QVERIFY(p.v->chkma->isChecked());
        QVERIFY(!p.v->chkbit->isChecked());
        // Saving what was opened gives the same file.
        p.ui.pdf = otra;
        p.v->mnuGuardarComo->trigger();
        QCOMPARE(Leer(otra), Leer(archivo));
        // "Ca&lcular" gives the saved quote's figures, and leaves its lines as they were.
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(Resultados(p), antes);
        p.v->mnuGuardar->trigger();
        QCOMPARE(Leer(otra), Leer(archivo));
        // A line selected in the grid shows its own riders, and calculating keeps them.
        ClicEnFila(p.v->dbgProductosPaquete, 0);
        QCOMPARE(p.v->txtProducto->text(), QString("1"));
        QVERIFY(p.v->chkbit->isChecked());
        QVERIFY(!p.v->chkma->isChecked());
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(Resultados(p), antes);
        // "&Generar" reaches the illustration of the opened quote.
        bool visto = false;
        p.ui.alMostrar["frmEstudio"] = [&](QDialog&) { visto = true; };
        p.Clic(p.v->butGenerar);
        QVERIFY(visto);
    }
};

// ---------------------------------------------------------------- errors

class PruebaErrores : public QObject {
    Q_OBJECT
private slots:
    // A share too large for its field is refused where it is typed; nothing ends the program.
    void participacionEnorme() {
        Pantalla p;
        p.Asegurado("ana", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        Escribir(p.v->txtParticipacion, "1" + QString(39, '0'), p.v->comIncremento);
        QCOMPARE(p.ui.mensajes.size(), size_t{1});
        QVERIFY2(p.ui.Textos()[0].contains("Participacion"), qPrintable(p.Mensajes()));
        QCOMPARE(p.v->txtParticipacion->text(), QString());
        p.Clic(p.v->butCalcular);
        QVERIFY(!p.terminado);
        QCOMPARE(p.v->txtNombre->text(), QString("ANA"));
    }

    // "&Nueva" by mouse: it disables itself, and Qt passes the focus along the disabled buttons;
    // the window's own choice, the name, is where the person's typing goes.
    void focoTrasNueva() {
        Pantalla p;
        p.Asegurado("ana", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        p.Clic(p.v->butAceptar);
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QVERIFY(p.v->butBorrar->isEnabled());
        p.Clic(p.v->butBorrar);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.v->txtNombre));
        QTest::keyClicks(QApplication::focusWidget(), "luis");
        QCOMPARE(p.v->txtNombre->text().toUpper(), QString("LUIS"));
        QVERIFY(!p.terminado);
    }

    // "&Aceptar" of a line with part of the sum hides itself: the focus goes to "Ag&regar" in
    // its place, never to "&Nueva" (Enter there would clear the quote).
    void focoTrasAceptar() {
        Pantalla p;
        p.Asegurado("ana", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        Escribir(p.v->txtParticipacion, "60", p.v->comIncremento);
        p.Clic(p.v->butAceptar);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QVERIFY(!p.v->butAceptar->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.v->butAgregar));
    }

    // An error no rule expected is said, and what was typed stays.
    void errorInesperadoSeDice() {
        Pantalla p;
        Escribir(p.v->txtNombre, "ana");
        p.v->enlace.Disparar([] { throw std::runtime_error("prueba"); });
        QCOMPARE(p.ui.mensajes.size(), size_t{1});
        QVERIFY(p.ui.Textos()[0].contains("prueba"));
        QCOMPARE(p.v->txtNombre->text(), QString("ana"));
    }
};

// ---------------------------------------------------------------- the window on the screen

namespace {

// Every control shown lies inside the window, whole: not cut by the window's edge, and no
// narrower than its text needs. The failures, one per line.
QStringList FueraDeLaVentana(QWidget* ventana) {
    QStringList fallas;
    const QRect area = ventana->rect();
    for (QWidget* c : ventana->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->isWindow()) continue;
        const bool hoja = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                          qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c);
        if (!hoja) continue;
        const QString nombre = c->objectName().isEmpty() ? QString(c->metaObject()->className()) : c->objectName();
        QString texto;
        if (auto* l = qobject_cast<QLabel*>(c)) texto = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) texto = b->text();
        const QRect r(c->mapTo(ventana, QPoint(0, 0)), c->size());
        if (!area.contains(r)) fallas << QString("%1 \"%2\" fuera: %3,%4 %5x%6").arg(nombre, texto).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        const auto* l = qobject_cast<QLabel*>(c);
        if ((l && !l->wordWrap() && !l->text().isEmpty()) || qobject_cast<QAbstractButton*>(c)) {
            if (c->width() < c->minimumSizeHint().width())
                fallas << QString("%1 \"%2\" cortado: %3 < %4").arg(nombre, texto).arg(c->width()).arg(c->minimumSizeHint().width());
        }
        if (l && l->wordWrap() && l->height() < l->heightForWidth(l->width()))
            fallas << QString("%1 \"%2\" cortado: alto %3 < %4").arg(nombre, texto.left(30)).arg(l->height()).arg(l->heightForWidth(l->width()));
    }
    return fallas;
}

// Every column of a grid shows its header whole, and all of them fit the grid's width; what
// fails, or nothing.
QString ColumnasCaben(QTableWidget* g) {
    QStringList fallas;
    int total = 0;
    for (int c = 0; c < g->columnCount(); ++c) {
        const QString titulo = g->horizontalHeaderItem(c) ? g->horizontalHeaderItem(c)->text() : QString();
        total += g->columnWidth(c);
        const int necesita = g->horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + 8;
        if (!titulo.isEmpty() && g->columnWidth(c) < necesita)
            fallas << QString("\"%1\" %2 < %3").arg(titulo).arg(g->columnWidth(c)).arg(necesita);
    }
    if (total > g->viewport()->width()) fallas << QString("columnas %1 > %2").arg(total).arg(g->viewport()->width());
    return fallas.join("; ");
}

// The window's scroll area shows no scroll bar: everything fits.
bool SinDesplazamiento(QWidget* ventana) {
    for (QAbstractScrollArea* a : ventana->findChildren<QAbstractScrollArea*>()) {
        if (qobject_cast<QAbstractItemView*>(a)) continue;
        if (a->verticalScrollBar()->isVisible() || a->horizontalScrollBar()->isVisible()) return false;
    }
    return true;
}

}  // namespace

class PruebaPantallas : public QObject {
    Q_OBJECT
private slots:
    // The client area of a maximised window on the usual screens, with a title bar and a task
    // bar taken off.
    void ventanaPrincipal_data() {
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("1024x768") << QSize(1024, 768 - 70);
        QTest::newRow("1366x768") << QSize(1366, 768 - 70);
        QTest::newRow("1920x1080") << QSize(1920, 1080 - 70);
    }
    void ventanaPrincipal() {
        QFETCH(QSize, tamano);
        const QString sufijo = QString("-%1x%2.png").arg(tamano.width()).arg(tamano.height() + 70);
        Pantalla p("Oficina", tamano);
        Capturar(p.v.get(), qPrintable("pantalla-inicio" + sufijo));

        QVERIFY2(FueraDeLaVentana(p.v.get()).isEmpty(), qPrintable(FueraDeLaVentana(p.v.get()).join("\n")));
        QVERIFY(SinDesplazamiento(p.v.get()));
        // The longest product name, two more lines, and the tallest description panels.
        p.Asegurado("ana lópez ruiz de la garza", "35");
        p.Linea("Pesos", "Temporal con Devolución de Primas", "10");
        Escribir(p.v->txtParticipacion, "40", p.v->comIncremento);
        p.Clic(p.v->chkenfgr);
        p.Clic(p.v->chkbpai);  // after EG: both descriptions stay
        p.Clic(p.v->butAceptar);
        p.Clic(p.v->butAgregar);
        Elegir(p.v->dbcProducto, "Dotal Veralta");
        Elegir(p.v->dbcPago, "20");
        Escribir(p.v->txtParticipacion, "30", p.v->comIncremento);
        p.Clic(p.v->chkbit);
        p.Clic(p.v->chkma);
        p.Clic(p.v->chkenfgr);
        p.Clic(p.v->butAceptar);
        p.Clic(p.v->butAgregar);
        Elegir(p.v->dbcProducto, "Vida Entera Veralta");  // with the tallest plan description
        Elegir(p.v->dbcPago, "20");
        Escribir(p.v->txtParticipacion, "30", p.v->comIncremento);
        p.Clic(p.v->chkdi);
        p.Clic(p.v->chkenfgr);
        p.Clic(p.v->chkbpai);
        p.Clic(p.v->butAceptar);
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        Capturar(p.v.get(), qPrintable("pantalla-calculada" + sufijo));
        QVERIFY2(FueraDeLaVentana(p.v.get()).isEmpty(), qPrintable(FueraDeLaVentana(p.v.get()).join("\n")));
        QVERIFY(SinDesplazamiento(p.v.get()));
        // The grids' figures are whole beside a long product name: the name column gives way.
        for (QTableWidget* g : {p.v->dbgProductosCotizacion, p.v->dbgProductosPaquete}) {
            int columnas = 0;
            for (int c = 0; c < g->columnCount(); ++c) columnas += g->columnWidth(c);
            QVERIFY2(columnas <= g->viewport()->width(), qPrintable(QString("%1 > %2").arg(columnas).arg(g->viewport()->width())));
        }
        // The product list shows whole names.
        p.v->dbcProducto->showPopup();
        QAbstractItemView* lista = p.v->dbcProducto->view();
        const int ancho = lista->fontMetrics().horizontalAdvance("Temporal con Devolución de Primas");
        QVERIFY2(lista->viewport()->width() >= ancho, qPrintable(QString("%1 < %2").arg(lista->viewport()->width()).arg(ancho)));
        p.v->dbcProducto->hidePopup();
    }

    // The illustration and the tariff sheet on the same screens: every column header and
    // every button whole, the grid's columns within its width.
    void ventanasDeResultados_data() { ventanaPrincipal_data(); }
    void ventanasDeResultados() {
        QFETCH(QSize, tamano);
        const QString sufijo = QString("-%1x%2.png").arg(tamano.width()).arg(tamano.height() + 70);
        Pantalla p("Oficina", tamano);
        p.Asegurado("ana lopez", "35");
        p.Linea("Pesos", "Vida Entera Veralta", "20");
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        p.ui.alMostrar["frmEstudio"] = [&](QDialog& d) {
            auto& e = static_cast<cv::gui::VistaEstudio&>(d);
            QVERIFY2(e.width() <= tamano.width() && e.height() <= tamano.height(),
                     qPrintable(QString("%1x%2").arg(e.width()).arg(e.height())));
            e.resize(tamano);
            QApplication::processEvents();
            Capturar(&e, qPrintable("estudio" + sufijo));
            QVERIFY2(FueraDeLaVentana(&e).isEmpty(), qPrintable(FueraDeLaVentana(&e).join("\n")));
            QVERIFY2(ColumnasCaben(e.dbgPlan).isEmpty(), qPrintable(ColumnasCaben(e.dbgPlan)));
        };
        p.Clic(p.v->butGenerar);
        p.Clic(p.v->butTarifas);
        Escribir(p.v->txtEdadInicial, "15", p.v->txtEdadFinal);
        Escribir(p.v->txtEdadFinal, "70", p.v->txtEdadInicial);
        p.ui.alMostrar["frmTarifa"] = [&](QDialog&) {
            // The sheet fitted to this screen, as it opens on it: maximised.
            cv::gui::VistaTarifa t(*p.w, p.v->Corrida()->Motor(), p.v->Corrida()->Resultado(), p.ui, p.v.get(), tamano);
            t.setWindowState(Qt::WindowNoState);
            t.resize(tamano);
            t.show();
            QApplication::processEvents();
            Capturar(&t, qPrintable("tarifa" + sufijo));
            QVERIFY2(FueraDeLaVentana(&t).isEmpty(), qPrintable(FueraDeLaVentana(&t).join("\n")));
            QVERIFY2(ColumnasCaben(t.dbgPlan).isEmpty(), qPrintable(ColumnasCaben(t.dbgPlan)));
        };
        p.Clic(p.v->butGenerar);
        QCOMPARE(p.ui.ventanas, (std::vector<QString>{"frmEstudio", "frmTarifa"}));
    }
};

// ---------------------------------------------------------------- printing

namespace {

std::string Ejecutar(const std::string& orden) {
    std::string salida;
    FILE* f = popen(orden.c_str(), "r");
    if (!f) return salida;
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) salida.append(b, n);
    pclose(f);
    return salida;
}

int Paginas(const fs::path& pdf) {
    const std::string info = Ejecutar("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const auto p = info.find("Pages:");
    return p == std::string::npos ? 0 : std::stoi(info.substr(p + 6));
}

}  // namespace

class PruebaImpresion : public QObject {
    Q_OBJECT
private slots:
    // "Impresoras" on a printer set to print into a file: the retirement product's proposal has
    // its page 1 and its retirement page in the file.
    void impresorasAUnArchivoLlevaTodasLasPaginas() {
        QTemporaryDir d;
        const fs::path pdf = S(d.filePath("impresa.pdf"));
        Pantalla p;
        p.Asegurado("ana lopez", "35");
        p.Linea("Dólares", "Retiro Dólares", "65");
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        p.ui.alImprimir = [&](QPrinter& impresora) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(Q(pdf.string()));
            return true;
        };
        p.ui.alMostrar["frmEstudio"] = [&](QDialog& dlg) {
            auto& e = static_cast<cv::gui::VistaEstudio&>(dlg);
            e.Impresoras->click();
        };
        p.Clic(p.v->butGenerar);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(Paginas(pdf), 2);
        const std::string texto = Ejecutar("pdftotext '" + pdf.string() + "' -");
        QVERIFY2(texto.find("ANA LOPEZ") != std::string::npos, texto.c_str());
        QVERIFY2(texto.find("PLAN DE RETIRO") != std::string::npos, texto.c_str());
        QCOMPARE(p.agentes.usos.size(), size_t{1});
    }

    // The proposal describes every rider of every line (the window's boxes show only the last
    // line's), and lists every priced coverage, on a page of its own when page 1 is full.
    void propuestaDeVariasLineasConSusBeneficios() {
        QTemporaryDir d;
        const fs::path pdf = S(d.filePath("propuesta.pdf"));
        Pantalla p;
        p.Asegurado("ana lopez", "35");
        Elegir(p.v->comMoneda, "Pesos");
        const std::vector<std::pair<QString, std::vector<QCheckBox*>>> lineas = {
            {"Temporal Veralta", {p.v->chkbit, p.v->chkma, p.v->chkenfgr}},
            {"Dotal Veralta", {p.v->chkbpai, p.v->chkdi, p.v->chkenfgr}},
            {"Temporal Veralta", {p.v->chkbit, p.v->chkti}},
            {"Dotal Veralta", {p.v->chkbpai, p.v->chkma, p.v->chkenfgr}},
        };
        for (size_t i = 0; i < lineas.size(); ++i) {
            if (i > 0) p.Clic(p.v->butAgregar);
            Elegir(p.v->dbcProducto, lineas[i].first);
            Elegir(p.v->dbcPago, "20");
            Escribir(p.v->txtParticipacion, "25", p.v->comIncremento);
            for (QCheckBox* b : lineas[i].second) p.Clic(b);
            p.Clic(p.v->butAceptar);
        }
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        p.ui.alMostrar["frmEstudio"] = [&](QDialog& dlg) {
            auto& e = static_cast<cv::gui::VistaEstudio&>(dlg);
            e.chkImpresionDescripcion->click();
            p.ui.pdf = pdf;
            e.butGuardarPdf->click();
        };
        p.Clic(p.v->butGenerar);
        QCOMPARE(p.ui.mensajes.size(), size_t{1});
        const QString texto = Q(Ejecutar("pdftotext -layout '" + pdf.string() + "' -"));
        for (const char* descripcion : {"(B.I.T.)", "(B.P.A.I.)", "(M.A.)", "(D.I.)", "(T.I.)", "ENFERMEDADES GRAVES (E.G.)"})
            QVERIFY2(texto.contains(descripcion), descripcion);
        QCOMPARE(texto.count("EXENCION DEL PAGO DE PRIMAS POR INVALIDEZ (B.I.T.)"), 1);
        // 4 basic covers and 11 riders: 15 rows, 9 of them on page 1 and 6 after it.
        QVERIFY(texto.contains("(continúa en la hoja de coberturas: 6 renglones más)"));
        QVERIFY(texto.contains("COBERTURAS (CONTINUACIÓN)"));
        const QString coberturas = Q(Ejecutar("pdftotext -layout -f 1 -l 2 '" + pdf.string() + "' -"));
        QCOMPARE(coberturas.count(QRegularExpression("\\bB\\.I\\.T\\b")), 2);
        QCOMPARE(coberturas.count("E.G.%25"), 3);
        QCOMPARE(Paginas(pdf), 3);
    }

    // "Guardar PDF" says where the file went; the proposal and the tariff sheet are small
    // enough to mail, and their words can be searched.
    void guardarPdfDiceDondeYPesaPoco() {
        QTemporaryDir d;
        Pantalla p;
        p.Asegurado("ana lopez", "35");
        p.Linea("Pesos", "Temporal Veralta", "20");
        p.Clic(p.v->chkbit);
        p.Clic(p.v->chkma);
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        const fs::path propuesta = S(d.filePath("propuesta.pdf")), tarifas = S(d.filePath("tarifas.pdf")),
                       csv = S(d.filePath("tarifas.csv"));
        p.ui.alMostrar["frmEstudio"] = [&](QDialog& dlg) {
            auto& e = static_cast<cv::gui::VistaEstudio&>(dlg);
            e.chkImpresionDescripcion->click();
            p.ui.pdf = propuesta;
            e.butGuardarPdf->click();
        };
        p.Clic(p.v->butGenerar);
        QCOMPARE(p.ui.Textos(), QStringList{"La propuesta se guardó en " + Q(propuesta.string()) + "."});
        QCOMPARE(Paginas(propuesta), 2);
        QVERIFY2(fs::file_size(propuesta) <= 200 * 1024, qPrintable(QString::number(fs::file_size(propuesta))));
        QVERIFY(Ejecutar("pdftotext '" + propuesta.string() + "' -").find("MUERTE ACCIDENTAL") != std::string::npos);
        p.ui.mensajes.clear();
        p.Clic(p.v->butTarifas);
        p.ui.alMostrar["frmTarifa"] = [&](QDialog& dlg) {
            auto& t = static_cast<cv::gui::VistaTarifa&>(dlg);
            p.ui.pdf = tarifas;
            t.butGuardarPdf->click();
            p.ui.pdf = csv;
            t.butExportar->click();
        };
        p.Clic(p.v->butGenerar);
        QCOMPARE(p.ui.Textos(), (QStringList{"La hoja de tarifas se guardó en " + Q(tarifas.string()) + ".",
                                             "Las tarifas se exportaron a " + Q(csv.string()) + "."}));
        QVERIFY2(fs::file_size(tarifas) <= 200 * 1024, qPrintable(QString::number(fs::file_size(tarifas))));
        QVERIFY(fs::file_size(csv) > 100);
    }
};

// ---------------------------------------------------------------- Qt's own texts

class PruebaEspanol : public QObject {
    Q_OBJECT
private slots:
    void dialogosDeQtEnEspanol() {
        QMessageBox caja(QMessageBox::Information, "t", "x", QMessageBox::Ok);
        QCOMPARE(caja.button(QMessageBox::Ok)->text().remove('&'), QString("Aceptar"));
        QMessageBox pregunta(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(pregunta.button(QMessageBox::Yes)->text().remove('&'), QString("Sí"));
        QFileDialog archivo(nullptr, "Guardar");
        archivo.setOption(QFileDialog::DontUseNativeDialog);
        archivo.setAcceptMode(QFileDialog::AcceptSave);
        QStringList textos;
        for (QLabel* l : archivo.findChildren<QLabel*>()) textos << l->text();
        for (QAbstractButton* b : archivo.findChildren<QAbstractButton*>()) textos << b->text();
        QVERIFY2(textos.contains("Ver en:") && textos.contains("&Guardar"), qPrintable(textos.join("|")));
        QVERIFY2(!textos.join("|").contains("Look in"), qPrintable(textos.join("|")));
        QPrinter impresora;
        QPrintDialog imprimir(&impresora);
        QStringList botones;
        for (QAbstractButton* b : imprimir.findChildren<QAbstractButton*>()) botones << b->text().remove('&');
        QVERIFY2(botones.contains("Imprimir") && botones.contains("Cancelar"), qPrintable(botones.join("|")));
    }
    // A short message is as wide as its title with the application's name after it: the
    // window manager cut it to "Cotizad…e Vida".
    void mensajeConSuTituloEntero() {
        cv::gui::InteraccionQt ui;
        int ancho = 0, necesita = 0;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(caja);
            ancho = caja->width();
            necesita = caja->fontMetrics().horizontalAdvance(caja->windowTitle() + QString::fromUtf8(" — Cotizador de Vida"));
            caja->accept();
        });
        ui.MostrarMensaje(cv::app::Informacion("Ok", "Validación"));
        QVERIFY2(ancho > necesita, qPrintable(QString("%1 <= %2").arg(ancho).arg(necesita)));
    }
};


int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepararAplicacion();
    return CorrerGrupos(argc, argv,
                        {GrupoDe<PruebaTecleo>("tecleo"), GrupoDe<PruebaListas>("listas"), GrupoDe<PruebaReabrir>("reabrir"),
                         GrupoDe<PruebaErrores>("errores"), GrupoDe<PruebaPantallas>("pantallas"),
                         GrupoDe<PruebaEspanol>("espanol"), GrupoDe<PruebaImpresion>("impresion")});
}

#include "prueba_persona.moc"
