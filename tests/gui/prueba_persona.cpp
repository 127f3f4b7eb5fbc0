// The main window as a person uses it, on the real widgets: amounts typed key by key, lists
// chosen by every means, a saved quote reopened and calculated, errors that must not end the
// program.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <sstream>

#include "apoyo_gui.h"
#include "gui/enlace.h"
#include "gui/vista_dialogos.h"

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

    // A text left unfinished is refused when the field is left, with the field's own message.
    void sumaInconclusaAlSalir() {
        Pantalla p;
        Escribir(p.v->txtSumaAseguradaGlobal, "1,00", p.v->txtNumAge);
        QCOMPARE(p.ui.Textos(), QStringList{"Ingresa un Numero"});
        QCOMPARE(p.v->txtSumaAseguradaGlobal->text(), QString());
        QCOMPARE(QApplication::focusWidget(), p.v->txtSumaAseguradaGlobal);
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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QFont fuente("Liberation Sans");
    fuente.setPointSizeF(9);
    QApplication::setFont(fuente);
    const QString grupo = argc > 1 ? QString(argv[1]) : QString();
    QStringList resto;
    resto << argv[0];
    for (int i = 2; i < argc; ++i) resto << argv[i];
    int fallos = 0;
    auto correr = [&](const char* nombre, QObject&& t) {
        if (grupo.isEmpty() || grupo == nombre) fallos += QTest::qExec(&t, resto);
    };
    correr("tecleo", PruebaTecleo());
    correr("listas", PruebaListas());
    correr("reabrir", PruebaReabrir());
    correr("errores", PruebaErrores());
    return fallos;
}

#include "prueba_persona.moc"
