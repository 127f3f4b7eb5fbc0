// Product and plan selection on the line editor: currency, product, terms, plan kind,
// increments and the educational product's terms from the child's age.
#include <cmath>

#include "app/cotizador.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"

namespace cv::app {

namespace {

// Reads a control's text as a number through ValorNumericoSeguro with 1e300 as its second
// argument; the codes, terms and ages compared in this file are read through it.
double Valor(const std::string& t) { return ValorNumericoSeguro(t, 1e300); }

}  // namespace

// The product code as a double, so tests such as n == 6 compare floating values read from the
// typed code.
double FrmCotizador::CodigoProducto() const { return Valor(txtProducto.texto); }

// Sets the enabled flag of each listed control in order; when a control appears in two calls in a
// row, the later call decides its state.
void FrmCotizador::Habilitar(std::initializer_list<Control*> controles, bool habilitado) {
    for (Control* c : controles) c->habilitado = habilitado;
}

// The Fijar* setters stand in for a control's change event: the handler runs only when the text
// really changes, so setting the text already shown does not reload term lists or reset anything.
void FrmCotizador::FijarProducto(const std::string& codigo) {
    if (txtProducto.texto == codigo) return;
    txtProducto.texto = codigo;
    txtProducto_Change();
}

void FrmCotizador::FijarTextoProducto(const std::string& nombre) {
    if (dbcProducto.texto == nombre) return;
    dbcProducto.MostrarTexto(nombre);
    dbcProducto_Change();
}

void FrmCotizador::FijarPago(const std::string& texto) {
    if (dbcPago.texto == texto) return;
    dbcPago.MostrarTexto(texto);
    dbcPago_Change();
}

void FrmCotizador::FijarPlazo(const std::string& texto) {
    if (dbcPlazo.texto == texto) return;
    dbcPlazo.MostrarTexto(texto);
    dbcPlazo_Change();
}

void FrmCotizador::FijarEdadMenor(const std::string& texto) {
    if (txtedad_menor.texto == texto) return;
    txtedad_menor.texto = texto;
    txtedad_menor_Change();
}

// ---------------------------------------------------------------- currency and product

void FrmCotizador::comMoneda_Click() {
    // Clearing the product name first runs dbcProducto_Change, which resets the editor; clearing
    // the code then runs txtProducto_Change for the empty code.
    FijarTextoProducto("");
    FijarProducto("");
    if (catalogo_) {
        // Any currency text other than "Pesos" selects the dollar products.
        catalogo_->ProductosDeMoneda(comMoneda.texto == "Pesos" ? "Pesos" : "Dólares");
        dbcProducto.Limpiar();
        for (auto& p = catalogo_->datProductos; !p.FinDeArchivo(); p.MoverSiguiente())
            dbcProducto.Agregar(p.Campo("Nombre").ComoTexto());
        // The walk leaves the recordset at its end; rewinding puts it back on its first row before
        // the next search.
        catalogo_->datProductos.MoverPrimero();
    }
    dbcProducto.habilitado = true;
    Habilitar({&chkbit, &chkbpai, &chkma, &chkdi, &chkti, &chkenfgr, &Chkbitf, &Chkcat}, true);
}

void FrmCotizador::comMoneda_Change() { dbcProducto.texto.clear(); }

// Hides only the first visible panel, checked in this order, and stops there.
void FrmCotizador::OcultarPanelPlan() {
    for (Panel* p : {&planTemporal, &planTemporalAnual, &planVitalicio, &planDotal})
        if (p->Visible()) {
            p->Mostrar(false);
            return;
        }
}

// Resets the editor, finds the product by the name shown, and sets its code (which reloads the
// term lists through txtProducto_Change). The plan panel and the riders allowed are then chosen by
// product code.
void FrmCotizador::dbcProducto_Change() {
    // Surrender values of a previous calculation are cleared by the engine's own run.
    ReiniciarEditor();
    RefrescarEducacional();
    DesmarcarBeneficios();
    OcultarPanelPlan();
    OcultarPanelBeneficios();

    // Terms are picked from lists by default; the child-prospect branch of product 6 switches them
    // to read-only text boxes.
    dbcPago.visible = dbcPlazo.visible = true;
    txtPago.visible = txtPlazo.visible = false;
    fEducacionalVeralta.visible = false;

    bool encontrado = false;
    if (catalogo_) {
        datos::RecordSet& p = catalogo_->datProductos;
        encontrado = p.BuscarPrimero(datos::Igual("Nombre", datos::Valor(dbcProducto.texto)));
        if (encontrado) {
            // FijarProducto runs txtProducto_Change only when the code differs from the one
            // already shown.
            FijarProducto(p.Campo("Id").ComoTexto());
            txtParticipacion.texto = "100";
        }
    }
    // Without a matching row, the label is cleared and every editor control except the product and
    // insured-term lists is disabled.
    if (!encontrado) {
        lblProducto.texto.clear();
        DeshabilitarEditor();
        dbcProducto.habilitado = dbcPlazo.habilitado = true;
    } else {
        // Each of the eight codes below shows one plan panel: for example, code 7 shows
        // planTemporalAnual and then loses the Chkbitf and Chkcat riders.
        const double n = CodigoProducto();
        if (n == 1 || n == 2) planTemporal.Mostrar(true);
        if (n == 7 || n == 10) planTemporalAnual.Mostrar(true);
        if (n == 11 || n == 12) planVitalicio.Mostrar(true);
        if (n == 15 || n == 25) planDotal.Mostrar(true);
        if (n == 1 || n == 2 || n == 7 || n == 10 || n == 11 || n == 12 || n == 15 || n == 25)
            Habilitar({&Chkbitf, &Chkcat, &lblbitf, &lblcaf}, false);
        if (n == 6) {
            // A prospect over 18 buys for a child whose age is typed; at 18 or under, the else
            // branch treats the prospect as the child.
            if (ValorEdad() > 18) {
                fEducacionalVeralta.visible = fEducacionalVeralta.habilitado = true;
                Habilitar({&txtedad_menor, &List1, &lblProductoEducacional, &lblEdadMenor}, true);
                lblProductoEducacional.visible = lblEdadMenor.visible = true;
                Habilitar({&Chkbitf, &Chkcat, &lblbitf, &lblcaf}, false);
                Habilitar({&chkbpai, &chkbit, &lblbpai, &lblbit}, true);
                // Nothing is ticked after a product change: no accident rider excludes another.
                Habilitar({&chkma, &chkdi, &chkti, &lblma, &lbldi, &lblti}, true);
                Habilitar({&chkenfgr, &lblenfgr}, false);
                // For product 6 the terms are shown as locked text boxes; List1_Click fills them.
                txtPago.visible = txtPlazo.visible = true;
                txtPago.habilitado = txtPlazo.habilitado = false;
                txtedad_menor.habilitado = true;
            } else {
                // The prospect is the child.
                FijarEdadMenor(txtEdad.texto);
                txtedad_menor.habilitado = false;
                Habilitar({&Chkbitf, &Chkcat, &lblbitf, &lblcaf}, true);
                Habilitar({&chkdi, &chkti, &chkma, &chkenfgr, &chkbit, &chkbpai, &lbldi, &lblti, &lblma, &lblenfgr,
                           &lblbit, &lblbpai},
                          false);
                ReiniciarEditor();
                // The editor's reset empties the child's age: it is the prospect's again at once,
                // so that the attained ages are offered as soon as the product is chosen.
                FijarEdadMenor(txtEdad.texto);
                txtedad_menor.habilitado = false;
                fEducacionalVeralta.visible = fEducacionalVeralta.habilitado = true;
                // Ticked after the reset, because ReiniciarEditor clears the Ordinario, Edad and
                // Dotal boxes.
                chkDotal.marcada = true;
                Habilitar({&txtParticipacion, &comIncremento}, false);
                dbcPago.habilitado = dbcPlazo.habilitado = false;
                dbcPago.visible = dbcPlazo.visible = false;
                txtPago.texto.clear();
                txtPlazo.texto.clear();
                txtPago.visible = txtPlazo.visible = true;
                txtPago.habilitado = txtPlazo.habilitado = false;
                chkEdad.marcada = chkOrdinario.marcada = false;
            }
        }
        // Product 26 keeps its participation locked and loses the Chkbitf and Chkcat riders.
        if (n == 26) {
            habbenef();
            txtParticipacion.habilitado = false;
            Habilitar({&Chkbitf, &Chkcat, &lblbitf, &lblcaf}, false);
        }
    }
    // The child's age is open to typing, except when the prospect is the child.
    if (!(CodigoProducto() == 6 && ValorEdad() <= 18)) txtedad_menor.habilitado = true;
    // Like the term, increment and participation handlers, any product change disables butGenerar.
    butGenerar.habilitado = false;
    SoloBeneficiosTarifados();
}

void FrmCotizador::dbcProducto_Click() { dbcPago.habilitado = true; }

// Resets the editor again when the list loses focus. Codes from 7 to 10, fractional ones included,
// drop every rider and then get back only chkma, chkdi and chkti. Product 6 keeps the riders its
// change handler chose.
void FrmCotizador::dbcProducto_LostFocus() {
    ReiniciarEditor();
    RefrescarEducacional();
    dbcPlazo.habilitado = true;
    const double c = CodigoProducto();
    if (c >= 7 && c <= 10) {
        Habilitar({&chkbit, &chkbpai, &chkma, &chkdi, &chkti, &chkenfgr, &Chkbitf, &Chkcat, &lblbit, &lblbpai, &lblma,
                   &lbldi, &lblti, &lblenfgr, &lblbitf, &lblcaf},
                  false);
        Habilitar({&chkma, &chkdi, &chkti, &lblma, &lbldi, &lblti}, true);
    } else if (c != 6) {
        habbenef();
    }
    SoloBeneficiosTarifados();
}

// Looks the typed code up by Id. It reloads the payment and insured-term lists for that code even
// when no row is found.
void FrmCotizador::txtProducto_Change() {
    bool encontrado = false;
    if (catalogo_) {
        datos::RecordSet& p = catalogo_->datProductos;
        encontrado = p.BuscarPrimero(datos::Igual("Id", datos::Valor(txtProducto.texto)));
        if (encontrado) {
            lblProducto.texto = p.Campo("Nombre").ComoTexto();
            // MostrarTexto updates the list without running dbcProducto_Change, so a code typed
            // here does not re-run the product handler.
            dbcProducto.MostrarTexto(lblProducto.texto);  // the list follows the label, no event
            txtParticipacion.texto = "100";
            // The description of the plan chosen before is not this product's: it comes back
            // with this product's plan.
            for (Panel* d : {&planTemporal, &planTemporalAnual, &planVitalicio, &planDotal}) d->Mostrar(false);
        }
        catalogo_->PlazosDeProducto(txtProducto.texto);
        dbcPago.Limpiar();
        dbcPlazo.Limpiar();
        // Both lists are filled from the same rows, so entry i of dbcPago and entry i of dbcPlazo
        // come from the same product-term row.
        for (auto& t = catalogo_->datPlazoProducto; !t.FinDeArchivo(); t.MoverSiguiente()) {
            dbcPago.Agregar(t.Campo("PlazoPago").ComoTexto());
            dbcPlazo.Agregar(t.Campo("PlazoSeguro").ComoTexto());
        }
        catalogo_->datPlazoProducto.MoverPrimero();
    }
    if (!encontrado) {
        lblProducto.texto.clear();
        DeshabilitarEditor();
        dbcProducto.habilitado = dbcPlazo.habilitado = true;
    }
    butGenerar.habilitado = false;
}

void FrmCotizador::txtProducto_LostFocus() {
    ReiniciarEditor();
    RefrescarEducacional();
}

// A single blank " " is the "no term" marker that ClasificarPlan tests, and " " is also the empty
// increment. Product 6 sets its text boxes directly; other products go through FijarPago and
// FijarPlazo, which run the list handlers. A blank trims to empty, so it passes their checks.
void FrmCotizador::ReiniciarEditor() {
    chkOrdinario.marcada = chkEdad.marcada = chkDotal.marcada = false;
    if (Recortar(txtProducto.texto) == "6") {
        txtPago.texto = " ";
        txtPlazo.texto = " ";
        txtPlazo_Change();
    } else {
        FijarPago(" ");
        FijarPlazo(" ");
    }
    comPlan.Limpiar();
    comPlan.texto.clear();
    comIncremento.texto = " ";
    // Emptying the child's age runs txtedad_menor_Change, which rebuilds List1 before it is
    // cleared and disabled below.
    FijarEdadMenor("");
    txtParticipacion.texto.clear();
    List1.Limpiar();
    List1.habilitado = false;
}

void FrmCotizador::DeshabilitarEditor() {
    Habilitar({&txtProducto, &comPlan, &txtParticipacion, &comIncremento, &dbcPago, &dbcPlazo, &List1, &txtedad_menor},
              false);
    dbcProducto.habilitado = true;
}

// Does nothing while the code is not numeric. Product 6 fixes the plan to "Dotal", locks
// participation and the term lists, and sets the child's age from the prospect's age. Every other
// product reopens the term lists and closes the child's controls.
void FrmCotizador::RefrescarEducacional() {
    if (!EsNumerico(txtProducto.texto)) return;
    const double c = CodigoProducto();
    // An empty, zero or negative participation becomes 100; any positive value is kept.
    auto participacion100 = [&] {
        if (!(Valor(txtParticipacion.texto) > 0)) txtParticipacion.texto = "100";
    };
    if (c == 6) {
        fEducacionalVeralta.habilitado = true;
        comPlan.MostrarTexto("Dotal");
        comPlan.habilitado = false;
        lblParticipacion.habilitado = true;
        txtParticipacion.habilitado = false;
        participacion100();
        Habilitar({&comIncremento, &dbcPago, &dbcPlazo, &lblPlazoSeguro, &lblPlazoPago, &lblEdadInicialCaption,
                   &lblInteresFondo},
                  false);
        Habilitar({&txtedad_menor, &List1}, true);
        // A prospect aged exactly 18 takes this branch: the child's age is emptied and open to
        // typing.
        if (ValorEdad() >= 18) {
            FijarEdadMenor("");
            txtedad_menor.habilitado = true;
        } else {
            FijarEdadMenor(txtEdad.texto);
            txtedad_menor.habilitado = false;
        }
    } else {
        lblParticipacion.habilitado = true;
        txtParticipacion.habilitado = c != 26;
        participacion100();
        Habilitar({&lblEdadInicialCaption, &lblInteresFondo, &lblPlazoSeguro, &lblPlazoPago, &dbcPago, &dbcPlazo}, true);
        Habilitar({&comIncremento, &txtedad_menor}, false);
        List1.Limpiar();
        List1.habilitado = false;
    }
}

// ---------------------------------------------------------------- terms and increments

void FrmCotizador::dbcPago_Change() {
    const std::string codigo = Recortar(txtProducto.texto);
    const std::string pago = Recortar(dbcPago.texto);
    if (!codigo.empty() && codigo != "6") {
        if (!pago.empty()) {
            // A term that is not a whole number is not one of the product's terms.
            bool hay = false;
            int16_t plazo = 0;
            if (EsNumerico(pago)) {
                try {
                    // An out-of-range value raises ErrorDesbordamiento and is treated as no term,
                    // so it fails the match below.
                    plazo = AEntero(ValorNumerico(pago));
                    hay = true;
                } catch (const ErrorDesbordamiento&) {
                }
            }
            bool coincide = false;
            if (hay && catalogo_) {
                datos::RecordSet& t = catalogo_->datPlazoProducto;
                // Stops at the first row whose PlazoPago equals the integer term.
                for (t.MoverPrimero(); !t.FinDeArchivo() && !coincide; t.MoverSiguiente())
                    coincide = t.Campo("PlazoPago").ComoDouble() == plazo;
            }
            if (!coincide) {
                MostrarMensaje(Simple("el plazo no corresponde al producto"));
                // Resetting to " " runs this handler again; the blank trims to empty, so that
                // second run skips the check.
                FijarPago(" ");
                if (catalogo_) catalogo_->datPlazoProducto.MoverPrimero();
                return;
            }
            datos::RecordSet& t = catalogo_->datPlazoProducto;
            datos::Criterio c = datos::Igual("plazoPago", datos::Valor(plazo));
            // The product Id is matched as the text of the integer code: a typed " 1" searches for
            // "1".
            c.Y("Id", datos::Operador::Igual, datos::Valor(std::to_string(AEntero(CodigoProducto()))));
            if (t.BuscarPrimero(c)) FijarPlazo(t.Campo("PlazoSeguro").ComoTexto());
        }
    } else {
        FijarPlazo(dbcPago.texto);
    }
    if (txtEdadFinal.visible) {
        const std::string seguro = Recortar(dbcPlazo.texto);
        // Insured term 60 gives final age 55, 65 gives 60, and anything else gives 70; these are
        // the limits that txtEdadFinal_LostFocus warns about.
        txtEdadFinal.texto = seguro == "60" ? "55" : (seguro == "65" ? "60" : "70");
    }
    butGenerar.habilitado = false;
}

void FrmCotizador::dbcPago_Click() { comIncremento.habilitado = lblIncremento.habilitado = true; }

// Offers increments only for four product and term pairs. For example, product 1 with payment 20
// offers 5, 10, 20 and 30, and product 11 is decided by insured term 99. Any other pair empties
// and disables the increment.
void FrmCotizador::dbcPago_LostFocus() {
    const std::string pago = Recortar(dbcPago.texto), codigo = Recortar(txtProducto.texto), seguro = Recortar(dbcPlazo.texto);
    // A list emptied or offering other entries no longer shows an increment it does not offer:
    // the line would be stored with a growth the window does not sell.
    auto ofrecer = [&](std::vector<std::string> incrementos) {
        comIncremento.elementos = std::move(incrementos);
        // Re-selects the current text in the new list: "10" survives a switch to {"10","20","30"},
        // while "5" finds no entry and becomes " ".
        comIncremento.MostrarTexto(comIncremento.texto);
        if (comIncremento.seleccion < 0) comIncremento.texto = " ";
    };
    auto ninguno = [&] {
        comIncremento.Limpiar();
        comIncremento.texto = " ";
        comIncremento.habilitado = lblIncremento.habilitado = false;
    };
    // With neither a payment term nor a product, focus goes back to the product list.
    if (pago.empty() && codigo.empty()) {
        ninguno();
        foco = "dbcProducto";
    } else if (pago == "20" && codigo == "1") {
        ofrecer({"5", "10", "20", "30"});
    } else if (pago == "1" && codigo == "7") {
        ofrecer({"10", "20", "30"});
    } else if (seguro == "99" && codigo == "11") {
        ofrecer({"5", "10", "20", "30"});
    } else if ((pago == "10" || pago == "15" || pago == "20") && codigo == "15") {
        ofrecer({"5", "10", "20", "30"});
    } else {
        ninguno();
    }
}

void FrmCotizador::dbcPlazo_Change() { butGenerar.habilitado = false; }
void FrmCotizador::comIncremento_Change() { butGenerar.habilitado = false; }
void FrmCotizador::txtPlazo_Change() { butGenerar.habilitado = false; }

void FrmCotizador::txtParticipacion_LostFocus() {
    // A share is a part of the whole sum: a text that is no number, or more than all of it, is
    // refused where it is typed (a share beyond the field's range would reach no figure).
    const std::string t = Recortar(txtParticipacion.texto);
    // An empty participation passes this check.
    if (!t.empty() && (!EsNumerico(t) || Valor(t) > 100)) {
        MostrarMensaje(Informacion("El % de Participacion debe ser un número de 0 a 100.", "Validación"));
        txtParticipacion.texto.clear();
        foco = "txtParticipacion";
        return;
    }
    // The optional callback gets false when the field is left and true on a click.
    if (CambioParticipacion) CambioParticipacion(false);
    ClasificarPlan();
}

void FrmCotizador::txtParticipacion_Click() {
    if (CambioParticipacion) CambioParticipacion(true);
    ClasificarPlan();
    butGenerar.habilitado = false;
}

void FrmCotizador::ClasificarPlan() {
    const std::string codigo = Recortar(txtProducto.texto);
    // Product 6 keeps its insured term in txtPlazo, other products in dbcPlazo; " " means no term
    // has been chosen.
    const std::string& seguroTexto = codigo == "6" ? txtPlazo.texto : dbcPlazo.texto;
    if (codigo.empty()) {
        // Without a product there is no plan to classify.
        if (seguroTexto == " ") foco = "txtNombre";
        return;
    }
    if (seguroTexto == " ") {
        MostrarMensaje(Simple("Falta Selecionar el Plazo"));
        foco = "txtNombre";
        return;
    }
    const ClasePlan k = ClasificarPlanDe(CodigoProducto(), Valor(seguroTexto));
    // An unclassified pair leaves the plan text and the three boxes as they were.
    if (!k.clasificado) return;
    // A null plan name keeps the shown plan but still sets the boxes.
    if (k.plan) comPlan.MostrarTexto(k.plan);
    chkOrdinario.marcada = k.ordinario;
    chkEdad.marcada = k.edadAlcanzada;
    chkDotal.marcada = k.dotal;
}

// The first matching rule wins, with 60 as the term threshold. For example, c=1 and t=65 gives
// "Edad Alcanzada" with only the Edad box ticked. c=11 with t=30, or c=26 with t under 60, matches
// no rule and returns an unclassified result.
ClasePlan ClasificarPlanDe(double c, double t) {
    auto tipo = [](const char* plan, bool ordinario, bool edad, bool dotal) { return ClasePlan{plan, ordinario, edad, dotal, true}; };
    if (c == 1 && t < 60) return tipo("Temporal", false, false, false);
    if (c == 11 && (t == 20 || t == 99)) return tipo("Vitalicio", true, false, false);
    if (c == 1 && t >= 60) return tipo("Edad Alcanzada", false, true, false);
    if (c == 2 && t < 60) return tipo("Temporal", false, false, false);
    if (c == 12 && (t == 20 || t == 99)) return tipo("Vitalicio", true, false, false);
    if (c == 2 && t >= 60) return tipo("Edad Alcanzada", false, true, false);
    if ((c == 15 || c == 25) && t < 60) return tipo("Dotal", false, false, true);
    if ((c == 15 || c == 25) && t >= 60) return tipo("Dotal con Edad Alcanzada", false, true, true);
    // Integer codes from 7 to 10 give no plan name and clear all three boxes.
    if (c >= 7 && c <= 10 && c == std::floor(c)) return tipo(nullptr, false, false, false);
    if (c == 26 && t >= 60) return tipo("Dotal con Edad Alcanzada", false, true, true);
    if (c == 6) return tipo(nullptr, false, false, true);
    if (c == 16 && t < 60) return tipo("Temporal", false, false, false);
    return {};
}

// ---------------------------------------------------------------- educational product

void FrmCotizador::txtedad_menor_Change() {
    // The child's age is rounded to an integer; overflow counts as 99, which offers nothing. Age 0
    // is treated as 1 and 18 as 17. For example, age 12 offers "E.A. 18" and "E.A. 22", and age 18
    // offers only "E.A. 22". Ages above 17, or below 1, leave the list empty and disabled.
    double a;
    try {
        a = AEntero(Valor(txtedad_menor.texto));
    } catch (const ErrorDesbordamiento&) {
        a = 99;
    }
    if (a == 0) a = 1;
    if (a == 18) a = 17;
    List1.Limpiar();
    List1.visible = List1.habilitado = true;
    if (a >= 1 && a <= 10)
        List1.elementos = {"E.A. 15", "E.A. 18", "E.A. 22"};
    else if (a >= 11 && a <= 13)
        List1.elementos = {"E.A. 18", "E.A. 22"};
    else if (a >= 14 && a <= 17)
        List1.elementos = {"E.A. 22"};
    else
        List1.habilitado = false;
    // The first entry is selected, but the terms stay empty until List1_Click runs.
    List1.seleccion = List1.elementos.empty() ? -1 : 0;
}

// Reads the attained age from the entry text after "E.A. " and subtracts the typed child's age,
// not the adjusted one. For example, child 12 with "E.A. 18" gives 6, which is written as both the
// payment and insured term.
void FrmCotizador::List1_Click() {
    if (List1.seleccion < 0 || List1.seleccion >= static_cast<int>(List1.elementos.size())) return;
    const std::string& e = List1.elementos[static_cast<size_t>(List1.seleccion)];
    const double edadAlcanzada = Valor(e.size() >= 5 ? e.substr(4, 3) : "");
    const double plazo = edadAlcanzada - Valor(txtedad_menor.texto);
    const std::string texto = TextoNumero(plazo);
    txtPago.texto = texto;
    txtPlazo.texto = texto;
    txtPlazo_Change();
}

// Only warns; the final age typed is kept.
void FrmCotizador::txtEdadFinal_LostFocus() {
    const double final = Valor(txtEdadFinal.texto);
    const std::string seguro = Recortar(dbcPlazo.texto);
    if (final > 55 && seguro == "60")
        MostrarMensaje(Informacion("La edad no puede ser mayor a 55", "Edad Final"));
    else if (final > 60 && seguro == "65")
        MostrarMensaje(Informacion("La edad no puede ser mayor a 60", "Edad Final"));
}

}  // namespace cv::app
