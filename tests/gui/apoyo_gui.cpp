/*
 * Drives the real Qt widgets of the quoting window the way a person would, and plays the user's
 * side of every dialog. InteraccionPrueba records the messages and questions the application
 * raises and answers questions from a queue. It runs each modal window by showing it, passing it
 * to the callback registered under its object name, then hiding it and reactivating the window
 * that was active before. The input helpers send keys and clicks through QTest and fail the
 * running test through QVERIFY when the target entry does not exist. Pantalla puts these together
 * over a copy of the sample database and the fixed date kHoy.
 */
#include "apoyo_gui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWindow>

#include "gui/enlace.h"

using cv::gui::Q;
using cv::gui::S;

namespace prueba_gui {

// Sets both the application's active window and the platform window's activation, then waits until
// the window really is active; if it never becomes active, QVERIFY fails the test and returns from
// this function.
void Activar(QWidget* w) {
    QApplication::setActiveWindow(w);
    w->windowHandle()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

InteraccionPrueba::InteraccionPrueba() {
    // The date source is fixed to kHoy, so ages and dates in every test are the same on any day
    // they run.
    hoy = [] { return kHoy; };
}

// Each question is recorded before it is answered. Queued answers are used first in, first out:
// with respuestas {false}, the first question gets false and every later one gets true.
bool InteraccionPrueba::Preguntar(const cv::app::Mensaje& m) {
    preguntas.push_back(m);
    if (respuestas.empty()) return true;
    const bool r = respuestas.front();
    respuestas.pop_front();
    return r;
}

// The dialog is shown and hidden here without an event loop of its own. A dialog with no callback
// in alMostrar is shown and hidden at once. The previously active window, if there was one, is
// reactivated afterwards so the test's next keys reach it.
void InteraccionPrueba::Ejecutar(QDialog& d) {
    ventanas.push_back(d.objectName());
    QWidget* activa = QApplication::activeWindow();
    d.show();
    Activar(&d);
    auto it = alMostrar.find(d.objectName());
    if (it != alMostrar.end()) it->second(d);
    d.hide();
    if (activa) Activar(activa);
}

bool InteraccionPrueba::ElegirImpresora(QPrinter& impresora, const std::string&) {
    ++impresorasPedidas;
    // The counter rises whether or not a handler is set; with no alImprimir the result is false,
    // as if the dialog were cancelled.
    return alImprimir && alImprimir(impresora);
}

QStringList InteraccionPrueba::Textos() const {
    QStringList l;
    for (const auto& m : mensajes) l << Q(m.texto);
    return l;
}

std::optional<cv::app::FilaUsuario> AgentesPrueba::BuscarUsuario(const std::string& nombre) {
    auto it = cuentas.find(nombre);
    if (it == cuentas.end()) return std::nullopt;
    return it->second;
}

void Teclear(QWidget* w, const QString& texto) {
    // Each character is sent as its own key event with Key_unknown and the character as its text,
    // so the widget receives text input and not a key code.
    for (QChar ch : texto) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Selecting everything first makes the typed text replace the old text. An empty text is entered
// as a single Backspace over the selection. Moving focus afterwards lets any handling tied to
// leaving the field run.
void Escribir(QLineEdit* e, const QString& texto, QWidget* siguiente) {
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        Teclear(e, texto);
    if (siguiente) siguiente->setFocus(Qt::TabFocusReason);
}

void Elegir(QComboBox* c, const QString& texto) {
    // The entry is looked up before anything is clicked, so a missing text fails the test with its
    // name.
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable("no está en la lista: " + texto));
    c->setFocus(Qt::TabFocusReason);
    c->showPopup();
    QAbstractItemView* lista = c->view();
    // The index is built in the column the combo displays, under the view's root, so that its
    // visual rectangle is the row shown in the open popup.
    const QModelIndex indice = lista->model()->index(i, c->modelColumn(), lista->rootIndex());
    lista->scrollTo(indice);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(indice).center());
    // Waits until the popup has closed, then reactivates the combo's window, since the popup took
    // the activation.
    QTRY_VERIFY(!lista->isVisible());
    Activar(c->window());
}

void ElegirConFlechas(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable("no está en la lista: " + texto));
    c->setFocus(Qt::TabFocusReason);
    // At most count()+1 presses, so an entry the arrows cannot reach cannot loop forever; the
    // QCOMPARE below then fails the test.
    for (int n = 0; c->currentIndex() != i && n <= c->count(); ++n)
        QTest::keyClick(c, c->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(c->currentText(), texto);
}

void ElegirEnLista(QListWidget* l, int fila, Medio medio) {
    QListWidgetItem* item = l->item(fila);
    QVERIFY2(item, qPrintable(QString("la lista no tiene la fila %1").arg(fila)));
    const QPoint centro = l->visualItemRect(item).center();
    switch (medio) {
    case Medio::Clic:
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centro);
        break;
    case Medio::DobleClic:
        // A single click comes before the double click, as with a real mouse, where the first
        // press already selects the row.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centro);
        break;
    case Medio::Enter:
        l->setFocus(Qt::TabFocusReason);
        while (l->currentRow() < fila) QTest::keyClick(l, Qt::Key_Down);
        while (l->currentRow() > fila) QTest::keyClick(l, Qt::Key_Up);
        QTest::keyClick(l, Qt::Key_Return);
        break;
    case Medio::Flechas:
        l->setFocus(Qt::TabFocusReason);
        // Away and back, so that the entry is reached by an arrow even when it is the current one.
        if (l->count() > 1) {
            QTest::keyClick(l, fila > 0 ? Qt::Key_Up : Qt::Key_Down);
            QTest::keyClick(l, fila > 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        while (l->currentRow() < fila) QTest::keyClick(l, Qt::Key_Down);
        while (l->currentRow() > fila) QTest::keyClick(l, Qt::Key_Up);
        break;
    }
}

// Clicks the centre of the row's first cell; a row without a first-column item fails the test.
void ClicEnFila(QTableWidget* t, int fila) {
    QTableWidgetItem* i = t->item(fila, 0);
    QVERIFY2(i, qPrintable(QString("la rejilla no tiene la fila %1").arg(fila)));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(i).center());
}

QString Celda(const QTableWidget* t, int fila, int columna) {
    auto* i = t->item(fila, columna);
    return i ? i->text() : QString();
}

// The Fusion style, a fixed font at 9 points, and Qt's Spanish translation.
void PrepararAplicacion() {
    QApplication::setStyle("Fusion");
    QFont fuente("Liberation Sans");
    fuente.setPointSizeF(9);
    QApplication::setFont(fuente);
    cv::gui::InstalarTraduccionQt();
}

// argv[1] is always taken as the group name; when it is absent, every group runs. The remaining
// arguments keep argv[0] first, so that QTest gets the program name. For example, "prog eq -v2"
// runs only groups named "eq", each with the arguments "prog -v2".
int CorrerGrupos(int argc, char** argv, const std::vector<Grupo>& grupos) {
    const QString grupo = argc > 1 ? QString(argv[1]) : QString();
    QStringList resto;
    resto << argv[0];
    for (int i = 2; i < argc; ++i) resto << argv[i];
    int fallos = 0;
    for (const Grupo& g : grupos)
        if (grupo.isEmpty() || grupo == g.nombre) fallos += g.correr(resto);
    return fallos;
}

void Capturar(QWidget* w, const char* nombre) {
    const fs::path carpeta = CV_CAPTURAS;
    fs::create_directories(carpeta);
    // Pending events are processed first so that the grab shows the widget's latest painting.
    QApplication::processEvents();
    QVERIFY(w->grab().save(Q((carpeta / nombre).string())));
}

Pantalla::Pantalla(const char* perfil, QSize tamano) {
    // The sample database is copied into the temporary folder under the name the tests later pick
    // through the menu, so runs never write to the original.
    QFile::copy(CV_BASE_MUESTRA, carpeta.filePath("031208.svi"));
    // The form is loaded with kHoy before the view is built over it. The view shares ui and
    // agentes with the form, and the `terminar` callback only raises the `terminado` flag.
    w = std::make_unique<cv::app::FrmCotizador>(ui, proceso, S(carpeta.path()));
    w->PerfilUsuario = perfil;
    w->Form_Load(kHoy);
    v = std::make_unique<cv::gui::VistaCotizador>(*w, ui, &agentes);
    v->terminar = [this] { terminado = true; };
    v->resize(tamano);
    v->show();
    Activar(v.get());
    v->txtNombre->setFocus(Qt::OtherFocusReason);
}

Pantalla::~Pantalla() {
    // The view is destroyed before the form it was built on.
    v.reset();
    w.reset();
}

void Pantalla::Asegurado(const QString& nombre, const QString& edad) {
    Escribir(v->txtNombre, nombre, v->txtEdad);
    Escribir(v->txtEdad, edad, v->txtFechaNacimiento);
    // The birth-date field is only entered, so leaving it is handled like a person tabbing
    // through; it gets no text.
    v->txtFechaNacimiento->setFocus(Qt::TabFocusReason);
    Elegir(v->comFuma, "No");
    Escribir(v->txtSumaAseguradaGlobal, "1000000", v->txtPrimaTotal);
    Escribir(v->txtNumAge, "1207", v->txtAgente);
}

void Pantalla::Linea(const QString& moneda, const QString& producto, const QString& pago) {
    Elegir(v->comMoneda, moneda);
    Elegir(v->dbcProducto, producto);
    if (!pago.isEmpty()) Elegir(v->dbcPago, pago);
    // Entering participation and then increment makes the payment list and the participation field
    // lose focus, as tabbing would.
    v->txtParticipacion->setFocus(Qt::TabFocusReason);
    v->comIncremento->setFocus(Qt::TabFocusReason);
}

// The click lands 8 pixels from the left edge at mid-height, which on a check box hits the box
// itself.
void Pantalla::Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }

}  // namespace prueba_gui
