/*
 * Builds the two small modal dialogs over their window models: the additional contributions dialog
 * and the parent or tutor age dialog. Each constructor lays out its widgets and binds each one to
 * a model control through the Enlace, with change and lost-focus handlers. It then marks the model
 * open, refreshes the widgets from it and focuses the first field. After each bound event the
 * Enlace's despues hook ends the dialog once the model has cleared its abierto flag. The close box
 * goes through reject, which tells the model first.
 */
#include "gui/vista_dialogos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv::gui {

namespace {

// A button that is not auto-default never becomes the default just by taking focus, so Enter keeps
// pressing whichever button was made default.
QPushButton* BotonSinDefecto(QWidget* padre) {
    auto* b = new QPushButton(padre);
    b->setAutoDefault(false);
    return b;
}

// Figures are right-aligned, as amounts and counts read in a column.
QLineEdit* Numero(QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Wide enough for its title as the desktop shows it, with the program's name after it.
void AnchoDelTitulo(QDialog* d) {
    // The title is measured in the dialog's own font with the program's name appended, and the
    // minimum width is 140 pixels more than that.
    const QString titulo = d->windowTitle() + QString::fromUtf8(" — Cotizador de Vida");
    d->setMinimumWidth(d->fontMetrics().horizontalAdvance(titulo) + 140);
}

}  // namespace

// The binding is given the model's focus record, which is cleared just before the first refresh so
// no field starts out as the one being left.
VistaAportaciones::VistaAportaciones(app::FrmAportaciones& d, QWidget* padre) : QDialog(padre), enlace(&d.foco), d_(d) {
    setObjectName("frmAportaciones");
    setWindowTitle("Aportaciones");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* marco = new QGroupBox("Aportaciones Adicionales", this);
    auto* f = new QFormLayout(marco);
    txtNoPagos = Numero(marco);
    txtmontoAportacion = Numero(marco);
    txtFondoFinal = Numero(marco);
    txtTasaIncremento = Numero(marco);
    auto* lblTasa = new QLabel(marco);
    auto* lblTipo = new QLabel(marco);
    auto* comTipo = new QComboBox(marco);
    f->addRow("No. Aportaciones", txtNoPagos);
    f->addRow("Monto de la Aportacion", txtmontoAportacion);
    f->addRow("Fondo Final", txtFondoFinal);
    f->addRow(lblTasa, txtTasaIncremento);
    f->addRow(lblTipo, comTipo);
    butAceptar = BotonSinDefecto(this);
    butCancelar = BotonSinDefecto(this);
    // A click on "Cancelar" leaves the field where it is: cancelling is not leaving it, and its
    // check ("El Valor no puede quedar en blanco") would stop the dialog from closing. Tab
    // still reaches the button.
    butCancelar->setFocusPolicy(Qt::TabFocus);
    // Enter accepts, from whichever field.
    butAceptar->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(butAceptar);
    botones->addWidget(butCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marco);
    v->addLayout(botones);

    enlace.Texto(txtNoPagos, d.txtNoPagos, "txtNoPagos", {}, [&d] { d.txtNoPagos_LostFocus(); });
    enlace.Texto(txtmontoAportacion, d.txtmontoAportacion, "txtmontoAportacion", {},
                 [&d] { d.txtmontoAportacion_LostFocus(); });
    enlace.Texto(txtFondoFinal, d.txtFondoFinal, "txtFondoFinal", {}, [&d] { d.txtFondoFinal_LostFocus(); });
    enlace.Texto(txtTasaIncremento, d.txtTasaIncremento, "txtTasaIncremento", [&d] { d.txtTasaIncremento_Change(); },
                 [&d] { d.txtTasaIncremento_LostFocus(); });
    enlace.Etiqueta(lblTasa, d.lblTasaIncremento);
    enlace.Etiqueta(lblTipo, d.lblTipoIncremento);
    enlace.Lista(comTipo, d.comTipoIncremento, "comTipoIncremento");
    // The click's result is kept so the despues hook can tell an Aceptar that changed nothing from
    // one that did.
    enlace.Boton(butAceptar, d.butAceptar, "butAceptar", [this, &d] { resultado = d.butAceptar_Click(); });
    enlace.Boton(butCancelar, d.butCancelar, "butCancelar", [&d] { d.butCancelar_Click(); });
    // Once the model has closed itself, the dialog ends as Rejected when the last Aceptar returned
    // SinCambio, and as Accepted otherwise.
    enlace.despues = [this, &d] {
        if (!d.abierto) done(resultado == app::FrmAportaciones::Resultado::SinCambio ? Rejected : Accepted);
    };
    // abierto must be true before any bound event runs, because despues closes the dialog as soon
    // as it reads false.
    d.abierto = true;
    d.foco.clear();
    enlace.Refrescar();
    txtNoPagos->setFocus();
    AnchoDelTitulo(this);
}

// The close box and Escape run the model's own Cancelar first, so the model ends as it would after
// the button; only then does the dialog reject.
void VistaAportaciones::reject() {
    d_.butCancelar_Click();
    QDialog::reject();
}

// hoy is captured by value in the date handler, so every age is worked out against the day given
// at construction.
VistaEdad::VistaEdad(app::FrmEdad& d, Fecha hoy, QWidget* padre) : QDialog(padre), enlace(&d.foco), d_(d) {
    setObjectName("frmedad");
    setWindowTitle("Edad del Padre o Tutor");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    txtFechaNacimiento = new QLineEdit(this);
    txtFechaNacimiento->setMaxLength(10);
    txtEdad = Numero(this);
    cmdregresa = BotonSinDefecto(this);
    auto* f = new QFormLayout;
    f->addRow("Fecha de Nacimiento (dia/mes/año)", txtFechaNacimiento);
    f->addRow("Edad", txtEdad);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdregresa);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(botones);
    v->setSizeConstraint(QLayout::SetFixedSize);

    enlace.Texto(txtFechaNacimiento, d.txtFechaNacimiento, "txtFechaNacimiento", {},
                 [&d, hoy] { d.txtFechaNacimiento_LostFocus(hoy); });
    enlace.Texto(txtEdad, d.txtEdad, "txtEdad", [&d] { d.txtEdad_Change(); }, [&d] { d.txtEdad_LostFocus(); });
    enlace.Boton(cmdregresa, d.cmdregresa, "cmdregresa", [&d] { d.cmdregresa_Click(); });
    // Unlike Aportaciones, this dialog always ends as Accepted when the model closes itself.
    enlace.despues = [this, &d] {
        if (!d.abierto) accept();
    };
    d.abierto = true;
    enlace.Refrescar();
    txtFechaNacimiento->setFocus();
    AnchoDelTitulo(this);
}

// The close box only marks the model closed and runs none of its handlers; the dialog then ends as
// Rejected.
void VistaEdad::reject() {
    d_.abierto = false;
    QDialog::reject();
}

}  // namespace cv::gui
