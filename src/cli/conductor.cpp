/*
 * Drives a quote through the main window model as a person at the screen would, so every rule of
 * the window applies unchanged. Each request builds a fresh Sesion (window, line flow, calculation
 * run and quote file), fills the prospect's fields, picks product, terms, riders and lines, then
 * presses Calcular and Generar. InteraccionCli keeps every message box the window raises, and
 * Revisar, called after each step that can complain, turns them into a Rechazo, so filling stops
 * at the first refusal. The engine's per-line callback, set once in the constructor, records the
 * calculation ages and, for a study, a per-line breakdown. Nueva must run before any field is
 * touched.
 */
#include "cli/conductor.h"

#include <algorithm>
#include <cctype>

#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "data/arranque.h"
#include "data/errores.h"
#include "quote/revision.h"

namespace cv::cli {

namespace {

// Joins the texts with a newline between them and none at the ends: {"a","b"} gives "a\nb", and an
// empty list gives "".
std::string Unir(const std::vector<app::Mensaje>& m) {
    std::string s;
    for (const auto& x : m) s += (s.empty() ? "" : "\n") + x.texto;
    return s;
}

// A name compared as a person reads it: letter case, dots and blanks do not matter.
std::string Clave(const std::string& t) {
    // Also drops '%', so "Eg 25%" becomes "EG25", the alias Beneficio accepts for EG.
    std::string s;
    for (char c : Mayusculas(t))
        if (c != '.' && c != ' ' && c != '%') s += c;
    return s;
}

// The entry of a list equal to the text given, letter case aside; ErrorUso naming the choices
// when there is none.
std::string Elegir(const app::Lista& lista, const std::string& texto, const std::string& que) {
    // Trims and upper-cases both sides, so " pesos" matches "Pesos". The list's own spelling is
    // returned, which is what MostrarTexto needs, and the first equal entry wins.
    for (const auto& e : lista.elementos)
        if (Mayusculas(e) == Mayusculas(Recortar(texto))) return e;
    // Lists every choice, separated by commas, in the error so the user sees what the window
    // offers.
    std::string opciones;
    for (const auto& e : lista.elementos) opciones += (opciones.empty() ? "" : ", ") + e;
    throw ErrorUso(que + " \"" + texto + "\" no es una opción de la ventana (" + opciones + ").");
}

// A field, list or button a person can reach: shown and enabled. What the window keeps
// disabled is refused with the window's reason, as the person would find it greyed out.
void Accesible(const app::Control& c, const std::string& que, const std::string& porque = "") {
    // Both flags are required; a field that is enabled but hidden is refused like a disabled one.
    if (c.visible && c.habilitado) return;
    throw Rechazo({app::Simple(que + " no está disponible en la ventana" + (porque.empty() ? "." : ": " + porque + "."))});
}

// Maps common spellings onto the list's entries, for example "h" to "Masculino". Any other text
// passes through unchanged, so Elegir refuses it and names the real choices.
std::string Sexo(const std::string& t) {
    const std::string k = Clave(t);
    if (k == "M" || k == "H" || k == "MASCULINO" || k == "HOMBRE") return "Masculino";
    if (k == "F" || k == "FEMENINO" || k == "MUJER") return "Femenino";
    return t;
}

// "s" and "si" become "Si", and "n" and "no" become "No". Any other answer goes on to Elegir as
// typed.
std::string Fuma(const std::string& t) {
    const std::string k = Clave(t);
    if (k == "S" || k == "SI" || k == "SÍ") return "Si";
    if (k == "N" || k == "NO") return "No";
    return t;
}

// "mxn" becomes "Pesos" and "usd" becomes "Dólares". Unknown currencies pass through for Elegir to
// refuse.
std::string Moneda(const std::string& t) {
    const std::string k = Clave(t);
    if (k == "PESOS" || k == "MXN" || k == "MXP") return "Pesos";
    if (k == "DÓLARES" || k == "DOLARES" || k == "USD") return "Dólares";
    return t;
}

// Texts the window would read as some other number than the one meant ("35 años" as 35, "-35"
// or "abc" as a newborn) are refused before anything is typed, with the message of the check
// before a calculation.
void RevisarPeticion(const Peticion& p, bool tarifa) {
    // Throws only when the check returned a rejection, shown as an information box titled
    // "Validación".
    auto exigir = [](const std::optional<cotizacion::ValorRechazado>& r) {
        if (r) throw Rechazo({app::Informacion(r->mensaje, "Validación")});
    };
    // Absent texts pass. A present text that is not a whole number of years is refused with the
    // given message.
    auto entero = [](const std::optional<std::string>& t, const char* mensaje) {
        if (t && !cotizacion::AnosEnteros(*t)) throw Rechazo({app::Informacion(mensaje, "Validación")});
    };
    // Beyond 70 the age field's own rule speaks when it is typed.
    if (p.edad && !Recortar(*p.edad).empty() && !cotizacion::AnosEnteros(*p.edad)) exigir(cotizacion::RevisarEdadProspecto(*p.edad));
    entero(p.edadTutor, "La Edad del Padre o Tutor debe ser un número entero de años");
    for (const auto& l : p.lineas) entero(l.edadMenor, "La Edad del Menor debe ser un número entero de años");
    // The contributions with the dialog's own messages ("2.5" contributions are none the less
    // refused, not taken as 2).
    if (auto r = cotizacion::RevisarTextosAportaciones(p.aportaciones.value_or(""), p.montoAportacion.value_or(""),
                                                       p.fondoFinal.value_or("")))
        throw Rechazo({app::Simple(r->mensaje)});
    // Age range fields matter only for a tariff. The flag tells RevisarEdadRango whether it checks
    // the final age (true) or the initial one.
    if (tarifa) {
        if (p.edadInicial) exigir(cotizacion::RevisarEdadRango(*p.edadInicial, false));
        if (p.edadFinal) exigir(cotizacion::RevisarEdadRango(*p.edadFinal, true));
    }
}

}  // namespace

// what() carries all texts joined, while mensajes keeps each box separately for callers that print
// them one by one.
Rechazo::Rechazo(std::vector<app::Mensaje> m) : std::runtime_error(Unir(m)), mensajes(std::move(m)) {}

// The person at the screen: every message box is read and kept, and the two dialogs are
// answered with what the quote asks for.
class InteraccionCli : public app::Interaccion {
public:
    // Filled by every box shown and drained by Revisar; anything left here becomes the next
    // refusal.
    std::vector<app::Mensaje> mensajes;
    // The request being filled, copied from the Conductor in Nueva; null when there is none.
    const Peticion* p = nullptr;
    // The Aceptar result of the contributions dialog. Asegurado resets it to SinCambio before each
    // opening so an earlier result is never applied twice.
    app::FrmAportaciones::Resultado aportaciones = app::FrmAportaciones::Resultado::SinCambio;

    void MostrarMensaje(const app::Mensaje& m) override { mensajes.push_back(m); }

    // Each value given is typed and its lost-focus handler run, in the order count, amount, final
    // fund, before Aceptar. Fields not given keep what the dialog loaded.
    void MostrarAportaciones(app::FrmAportaciones& d) override {
        auto escribir = [](app::CuadroTexto& c, const std::optional<std::string>& v, auto salir) {
            if (!v) return;
            c.texto = *v;
            salir();
        };
        escribir(d.txtNoPagos, p->aportaciones, [&] { d.txtNoPagos_LostFocus(); });
        escribir(d.txtmontoAportacion, p->montoAportacion, [&] { d.txtmontoAportacion_LostFocus(); });
        escribir(d.txtFondoFinal, p->fondoFinal, [&] { d.txtFondoFinal_LostFocus(); });
        aportaciones = d.butAceptar_Click();
    }

    // Without a tutor age, the dialog is closed as a person would close it.
    void MostrarEdadPadreTutor(app::FrmEdad& d) override {
        if (!p || !p->edadTutor) {
            d.abierto = false;  // nobody to answer: the close box
            return;
        }
        d.foco = "txtEdad";
        d.FijarEdad(*p->edadTutor);
        d.txtEdad_LostFocus();
        // Regresar stays disabled when the typed age was not accepted; closing then leaves the age
        // unset instead of forcing it.
        if (!d.cmdregresa.habilitado) {
            d.abierto = false;
            return;
        }
        d.cmdregresa_Click();
        // The window's request for the age is answered by the dialog, not a refusal.
        if (!mensajes.empty() && mensajes.back().texto == "introduzca la edad del tutor") mensajes.pop_back();
    }
};

// Members are initialised in declaration order: ui and proceso must exist before w receives them,
// and flujo, corrida and archivo are built from w. Reordering the fields would hand unconstructed
// objects to the constructors.
struct Conductor::Sesion {
    Sesion(const std::filesystem::path& carpeta, std::shared_ptr<Calculo> motor)
        : w(ui, proceso, carpeta), flujo(w), corrida(w, flujo, std::move(motor)), archivo(w, flujo) {}
    InteraccionCli ui;
    app::EstadoProceso proceso;
    app::FrmCotizador w;
    cotizacion::FlujoLineas flujo;
    cotizacion::CorridaCalculo corrida;
    cotizacion::ArchivoCotizacion archivo;
};

// A catalogue file given explicitly is linked directly. Otherwise the database in the folder is
// opened, and a failure becomes a runtime_error carrying the opener's message.
std::shared_ptr<const datos::CatalogoProductos> AbrirCatalogo(const std::filesystem::path& archivo,
                                                              const std::filesystem::path& carpeta) {
    if (!archivo.empty()) return std::make_shared<const datos::CatalogoProductos>(datos::VincularCatalogo(archivo));
    datos::BaseAbierta base = datos::AbrirBaseDatosDeCarpeta(carpeta);
    if (!base.catalogo) throw std::runtime_error(base.mensaje);
    return std::make_shared<const datos::CatalogoProductos>(std::move(*base.catalogo));
}

// One engine over the catalogue is shared by every session that Nueva builds, so its callback
// below outlives each Sesion.
Conductor::Conductor(std::shared_ptr<const datos::CatalogoProductos> catalogo, Fecha hoy, std::filesystem::path carpeta)
    : catalogo_(std::move(catalogo)),
      motor_(std::make_shared<Calculo>(std::make_shared<const CatalogoMotor>(*catalogo_))),
      hoy_(hoy),
      carpeta_(std::move(carpeta)) {
    motor_->AlCalcularLinea = [this](const EstadoMotor& e) {
        if (e.LineaActual == 1) edadesCalculo_.clear();
        edadesCalculo_.push_back(e.EdadCalculo);
        if (!conDetalle_) return;
        if (e.LineaActual == 1) detalle_.clear();
        DetalleLinea d;
        d.producto = e.ProductoActual;
        d.nombrePlan = e.NombrePlan;
        d.edadCalculo = e.EdadCalculo;
        d.anosSeguro = e.PlazoSeguro;
        d.anosPago = e.PlazoPago;
        d.primaNeta = e.PrimaNeta;
        d.primaTarifa = e.PrimaTarifa;
        // The volume discount is chosen by the group of the current line: GrupoLinea is indexed by
        // line number, and its value indexes DescuentoVolumen.
        d.descuentoVolumen = e.DescuentoVolumen[static_cast<size_t>(e.GrupoLinea[static_cast<size_t>(e.LineaActual)])];
        // The engine's year arrays start at 1, so year k lands at anos[k-1]. With AnosIlustrar 20
        // there are 20 entries; negative values give none and values above 99 give 99.
        const int anos = std::clamp<int>(e.AnosIlustrar, 0, 99);
        d.anos.resize(static_cast<size_t>(anos));
        for (int k = 1; k <= anos; ++k) {
            const size_t i = static_cast<size_t>(k);
            d.anos[i - 1] = {e.SumaAseguradaAno[i], e.PrimaBasicaAno[i], e.RescateMil[i], e.DividendoMil[i],
                             e.RescateLineaAno[i], e.DividendoLineaAno[i]};
        }
        detalle_.push_back(std::move(d));
    };
}

Conductor::~Conductor() = default;

// These accessors need a session, which exists only after Nueva.
app::FrmCotizador& Conductor::Ventana() { return s_->w; }
const cotizacion::TablaLineas& Conductor::Lineas() const { return s_->flujo.tabla; }
cotizacion::CorridaCalculo& Conductor::Corrida() { return s_->corrida; }

// A moved-from vector is valid but unspecified, so it is cleared explicitly before the throw. With
// no messages this returns and filling goes on.
void Conductor::Revisar() {
    if (s_->ui.mensajes.empty()) return;
    std::vector<app::Mensaje> m = std::move(s_->ui.mensajes);
    s_->ui.mensajes.clear();
    throw Rechazo(std::move(m));
}

void Conductor::Nueva() {
    // A freshly loaded main window for every quote, over the catalogue read once: nothing of
    // an earlier quote can reach this one.
    s_.reset();
    // The request pointer is handed to the dialogs after construction. Form_Load runs with the
    // fixed date and the shared catalogue, and any message it raises is refused at once.
    s_ = std::make_unique<Sesion>(carpeta_, motor_);
    s_->ui.p = peticion_;
    s_->w.PerfilUsuario = "Oficina";
    s_->w.Form_Load(hoy_, *catalogo_);
    // The outputs and lists of an earlier quote are emptied with the session.
    estudio_ = salida::FrmEstudio();
    hoja_ = salida::FrmTarifa();
    detalle_.clear();
    edadesCalculo_.clear();
    Revisar();
}

// Only fields the request gives are touched, in the window's order. Focus is moved to the next
// field before each lost-focus handler, as when a person tabs out. Revisar follows the fields
// whose handlers can raise messages; messages from the other fields surface at the next Revisar.
void Conductor::Asegurado(const Peticion& p) {
    app::FrmCotizador& w = s_->w;
    if (p.nombre) {
        Accesible(w.txtNombre, "El nombre");
        w.foco = "txtNombre";
        w.txtNombre.texto = *p.nombre;
        w.txtNombre_LostFocus();
    }
    if (p.edad) {
        Accesible(w.txtEdad, "La edad");
        w.foco = "txtEdad";
        w.FijarEdad(*p.edad);
        w.foco = "txtFechaNacimiento";
        w.txtEdad_LostFocus();
        Revisar();
    }
    if (p.fechaNacimiento) {
        Accesible(w.txtFechaNacimiento, "La fecha de nacimiento");
        w.txtFechaNacimiento.texto = *p.fechaNacimiento;
        w.foco = "comSexo";
        w.txtFechaNacimiento_LostFocus(hoy_);
        Revisar();
    }
    if (p.sexo) {
        Accesible(w.comSexo, "El sexo");
        w.comSexo.MostrarTexto(Elegir(w.comSexo, Sexo(*p.sexo), "El sexo"));
    }
    if (p.fuma) {
        Accesible(w.comFuma, "La respuesta de fumador");
        w.comFuma.MostrarTexto(Elegir(w.comFuma, Fuma(*p.fuma), "La respuesta de fumador"));
        w.comFuma_Click();
    }
    if (p.moneda) {
        Accesible(w.comMoneda, "La moneda");
        w.comMoneda.MostrarTexto(Elegir(w.comMoneda, Moneda(*p.moneda), "La moneda"));
        w.comMoneda_Click();
    }
    if (p.formaPago) {
        Accesible(w.comFormaPago, "La forma de pago");
        w.comFormaPago.MostrarTexto(Elegir(w.comFormaPago, *p.formaPago, "La forma de pago"));
    }
    // Once one of the two amounts is typed the window disables the other, so a request giving both
    // is refused here with the reason.
    if (p.sumaAsegurada) {
        Accesible(w.txtSumaAseguradaGlobal, "La Suma Asegurada",
                  "se escribe la Suma Asegurada o la Prima Global, no las dos (con Prima Global la ventana la deshabilita)");
        w.foco = "txtSumaAseguradaGlobal";
        w.FijarSumaAsegurada(*p.sumaAsegurada);
        w.txtSumaAseguradaGlobal_LostFocus();
        Revisar();
    }
    if (p.primaGlobal) {
        Accesible(w.txtPrimaTotal, "La Prima Global",
                  "se escribe la Suma Asegurada o la Prima Global, no las dos (con Suma Asegurada la ventana la deshabilita)");
        w.foco = "txtPrimaTotal";
        w.FijarPrimaTotal(*p.primaGlobal);
        w.txtPrimaTotal_LostFocus();
        Revisar();
    }
    if (p.numeroAgente) {
        Accesible(w.txtNumAge, "El número de agente");
        w.txtNumAge.texto = *p.numeroAgente;
        w.txtNumAge_LostFocus();
    }
    if (p.agente) {
        Accesible(w.txtAgente, "El agente");
        w.txtAgente.texto = *p.agente;
        w.txtAgente_LostFocus();
    }
    // These are set directly with no handler, as plain typing does; the window reads them when it
    // calculates.
    if (p.riesgoSelecto) {
        Accesible(w.chkRiesgoSelecto, "Riesgo Selecto");
        w.chkRiesgoSelecto.marcada = *p.riesgoSelecto;
    }
    if (p.extraprimaOcupacional) {
        Accesible(w.txtExtraprimaOcupacional, "La extraprima ocupacional");
        w.txtExtraprimaOcupacional.texto = *p.extraprimaOcupacional;
    }
    if (p.extraprimaMedica) {
        Accesible(w.txtExtraPrimaMedica, "La extraprima médica");
        w.txtExtraPrimaMedica.texto = *p.extraprimaMedica;
    }
    if (p.tasaInteres) {
        Accesible(w.txtTasaInteres, "El interés del fondo");
        w.txtTasaInteres.texto = *p.tasaInteres;
    }
    // The type of increment is a list the window never shows: nobody can choose it.
    if (p.tipoIncremento) w.comTipoIncremento.MostrarTexto(Elegir(w.comTipoIncremento, *p.tipoIncremento, "El tipo de incremento"));
    // Any one of the three contribution values opens the dialog through its button. The result is
    // applied to the window afterwards, whether accepted or not.
    if (p.aportaciones || p.montoAportacion || p.fondoFinal) {
        Accesible(w.cmdPrimasAdicionales, "El botón \"S&i\" de Aportaciones Adicionales");
        s_->ui.aportaciones = app::FrmAportaciones::Resultado::SinCambio;
        w.cmdPrimasAdicionales_Click();
        w.AportacionesAceptadas(s_->ui.aportaciones);
        Revisar();
    }
}

// Looks the product up by exact Id first, then by name ignoring case, taking the first match in
// each pass, so an Id wins over a name that reads the same. The three columns are dereferenced
// unchecked and must exist in the products table.
void Conductor::Producto(const std::string& producto) {
    app::FrmCotizador& w = s_->w;
    const datos::Tabla& t = *catalogo_->tablaProductos;
    const size_t id = *t.Posicion("Id"), nombre = *t.Posicion("Nombre"), moneda = *t.Posicion("Moneda");
    const std::string buscado = Recortar(producto);
    const std::vector<datos::Valor>* fila = nullptr;
    for (size_t i = 0; i < t.NumFilas() && !fila; ++i)
        if (t.Fila(i)[id].ComoTexto() == buscado) fila = &t.Fila(i);
    for (size_t i = 0; i < t.NumFilas() && !fila; ++i)
        if (Mayusculas(t.Fila(i)[nombre].ComoTexto()) == Mayusculas(buscado)) fila = &t.Fila(i);
    if (!fila) throw ErrorUso("No hay un producto \"" + producto + "\" en el catálogo.");
    const std::string suMoneda = (*fila)[moneda].ComoTexto();
    // An empty currency is filled with the product's own. A different currency already chosen is a
    // usage error naming both.
    if (w.comMoneda.texto.empty()) {
        // A person chooses the currency first; the product's own is the only one that lists it.
        w.comMoneda.MostrarTexto(suMoneda);
        w.comMoneda_Click();
    } else if (w.comMoneda.texto != suMoneda) {
        throw ErrorUso("El producto " + (*fila)[nombre].ComoTexto() + " se cotiza en " + suMoneda + ", no en " +
                       w.comMoneda.texto + ".");
    }
    Accesible(w.dbcProducto, "La lista de productos");
    w.foco = "dbcProducto";
    // The product is picked by its name, then clicked and left, as when chosen from the list; each
    // handler can refill terms and riders.
    w.FijarTextoProducto((*fila)[nombre].ComoTexto());
    w.dbcProducto_Click();
    w.dbcProducto_LostFocus();
    Revisar();
}

// Accepts the keys of CajasBeneficio after Clave, with EG25 and ENFGR as aliases of EG; an unknown
// key is a usage error listing the keys.
void Conductor::Beneficio(const std::string& nombre) {
    app::FrmCotizador& w = s_->w;
    std::string k = Clave(nombre);
    if (k == "EG25" || k == "ENFGR") k = "EG";
    for (const cotizacion::CajaBeneficio& c : cotizacion::CajasBeneficio()) {
        if (k != c.clave) continue;
        app::Casilla& caja = w.*c.caja;
        if (!caja.habilitado || !caja.visible)
            throw Rechazo({app::Simple("El beneficio " + caja.titulo + " no se puede contratar en esta línea.")});
        // An already ticked box is left alone so its rule does not run twice.
        if (caja.marcada) return;
        caja.marcada = true;
        (w.*c.regla)();
        // A message from the rule is refused first. A box the rule quietly unticked is refused
        // afterwards, with a hint when BITF or CAF lacks the tutor's age.
        Revisar();
        if (!caja.marcada) {
            if ((k == "BITF" || k == "CAF") && !(peticion_ && peticion_->edadTutor))
                throw Rechazo({app::Simple("El beneficio " + caja.titulo +
                                           " pide la edad del padre o tutor (--edad-tutor, columna edad_tutor).")});
            throw Rechazo({app::Simple("El beneficio " + caja.titulo + " no se puede contratar en esta línea.")});
        }
        return;
    }
    throw ErrorUso("No hay un beneficio \"" + nombre + "\" (BIT, BPAI, MA, DI, TI, EG, BITF, CAF).");
}

// The number is 1-based. Lines after the first start with Agregar, and every line then fills
// product, terms, increment, participation and riders in that order.
void Conductor::Linea(const PeticionLinea& l, size_t numero, size_t total) {
    app::FrmCotizador& w = s_->w;
    cotizacion::FlujoLineas& f = s_->flujo;
    if (numero > 1) {
        Accesible(w.butAgregar, "El botón \"Ag&regar\"");
        f.butAgregar_Click();
        Revisar();
    }
    Producto(l.producto);
    // educacional is set when the product field, trimmed, reads 6. Its terms come only from the
    // reached age, and the payment and insured terms are refused.
    const bool educacional = Recortar(w.txtProducto.texto) == "6";
    if (educacional) {
        if (l.edadMenor) {
            if (!w.txtedad_menor.habilitado)
                throw Rechazo({app::Simple("La edad del menor es la del prospecto: no se escribe aparte.")});
            w.FijarEdadMenor(*l.edadMenor);
        }
        if (l.edadAlcanzada) {
            // "18" and "ea 18" both become "EA18" and are compared with each entry after Clave. A
            // disabled list or no match is refused, naming the entries.
            std::string buscada = Clave(*l.edadAlcanzada);
            if (buscada.rfind("EA", 0) != 0) buscada = "EA" + buscada;
            auto& e = w.List1.elementos;
            auto i = std::find_if(e.begin(), e.end(), [&](const std::string& x) { return Clave(x) == buscada; });
            if (!w.List1.habilitado || i == e.end()) {
                std::string opciones;
                for (const auto& x : e) opciones += (opciones.empty() ? "" : ", ") + x;
                throw Rechazo({app::Simple("La edad alcanzada " + *l.edadAlcanzada + " no se ofrece para esta edad del menor" +
                                           (opciones.empty() ? "." : " (" + opciones + ")."))});
            }
            w.List1.seleccion = static_cast<int>(i - e.begin());
            w.List1_Click();
        }
        if (l.pago || l.seguro)
            throw ErrorUso("El plazo del producto educacional sale de la edad alcanzada: use edad_alcanzada.");
    } else {
        if (l.pago) {
            Accesible(w.dbcPago, "El plazo de pago");
            w.foco = "dbcPago";
            w.FijarPago(*l.pago);
            w.dbcPago_Click();
            w.dbcPago_LostFocus();
            Revisar();
        }
        // A term equal to the current one needs no check. Payment and insured terms are parallel
        // lists, so a pair is valid only where both match at the same index: with payments {10,20}
        // and terms {10,65}, payment 20 allows 65 but not 10.
        if (l.seguro && Recortar(*l.seguro) != Recortar(w.dbcPlazo.texto)) {
            // Only a pair of terms the product lists can be chosen.
            const auto& pagos = w.dbcPago.elementos;
            const auto& seguros = w.dbcPlazo.elementos;
            bool hay = false;
            for (size_t i = 0; i < pagos.size() && i < seguros.size(); ++i)
                hay = hay || (pagos[i] == Recortar(w.dbcPago.texto) && seguros[i] == Recortar(*l.seguro));
            if (!hay) throw Rechazo({app::Simple("el plazo no corresponde al producto")});
            w.FijarPlazo(Recortar(*l.seguro));
        }
    }
    // An increment whose value is 0 asks for none and is skipped.
    if (l.incremento && ValorNumericoSeguro(*l.incremento, 1) != 0) {
        if (!w.comIncremento.habilitado || w.comIncremento.elementos.empty())
            throw Rechazo({app::Simple("Este plan no ofrece incremento de la suma asegurada.")});
        w.comIncremento.MostrarTexto(Elegir(w.comIncremento, *l.incremento, "El incremento"));
        w.comIncremento_Change();
    }
    // A disabled participation field accepts only its current value.
    if (l.participacion) {
        if (!w.txtParticipacion.habilitado && Recortar(*l.participacion) != Recortar(w.txtParticipacion.texto))
            throw Rechazo({app::Simple("La participación de este producto no se puede cambiar.")});
        w.txtParticipacion.texto = *l.participacion;
    }
    // The lost-focus handler runs even without a participation given, so the window checks the
    // line before riders are ticked.
    w.foco = "txtParticipacion";
    w.txtParticipacion_LostFocus();
    Revisar();
    for (const auto& b : l.beneficios) Beneficio(b);
    // With several lines none may carry the whole 100, and Aceptar must leave exactly numero lines
    // in the table: after the second line, NumLineasCotizacion is 2.
    if (total > 1) {
        if (ValorNumericoSeguro(w.txtParticipacion.texto, 0) == 100)
            throw Rechazo({app::Simple("Con varias líneas cada una lleva parte de la suma: la línea " + std::to_string(numero) +
                                       " tiene participación de 100.")});
        Accesible(w.butAceptar, "El botón \"&Aceptar\"");
        f.butAceptar_Click();
        Revisar();
        if (f.tabla.NumLineasCotizacion != static_cast<int>(numero))
            throw Rechazo({app::Simple("La línea " + std::to_string(numero) + " no se pudo agregar a la cotización.")});
    }
}

// The texts are checked before any session exists. peticion_ keeps a pointer to p, so p must
// outlive the filling.
void Conductor::Llenar(const Peticion& p, bool tarifa) {
    RevisarPeticion(p, tarifa);
    peticion_ = &p;
    Nueva();
    // A relative path is made absolute before opening. Asegurado runs after the file, so the
    // fields given override those read from it.
    if (p.abrir) {
        s_->archivo.Abrir(p.abrir->is_absolute() ? *p.abrir : std::filesystem::absolute(*p.abrir));
        Revisar();
        if (!p.lineas.empty()) {
            // Lines given replace those of the file, as "&Cancelar" does: the prospect stays.
            Accesible(s_->w.butCancelar, "El botón \"&Cancelar\"");
            s_->flujo.butCancelar_Click();
            Revisar();
        }
    }
    Asegurado(p);
    // EdadPadreTutor 0 means no age is known yet.
    if (p.abrir && p.edadTutor && s_->proceso.EdadPadreTutor == 0) {
        // The file keeps no parent's or tutor's age, and "&Generar" never asks for it: it is
        // given through the dialog the riders of a minor open.
        app::FrmEdad dialogo(s_->ui, s_->proceso);
        s_->ui.MostrarEdadPadreTutor(dialogo);
        Revisar();
    }
    // In tariff mode the generator button is pressed before the lines, and the age range after
    // them.
    if (tarifa) {
        Accesible(s_->w.butTarifas, "El botón \"Generador Tarifas\"");
        s_->flujo.butTarifas_Click();
        Revisar();
    }
    for (size_t i = 0; i < p.lineas.size(); ++i) Linea(p.lineas[i], i + 1, p.lineas.size());
    if (tarifa) {
        app::FrmCotizador& w = s_->w;
        if (p.edadInicial) {
            Accesible(w.txtEdadInicial, "La Edad Inicial");
            w.txtEdadInicial.texto = *p.edadInicial;
        }
        if (p.edadFinal) {
            Accesible(w.txtEdadFinal, "La Edad Final");
            w.txtEdadFinal.texto = *p.edadFinal;
            w.txtEdadFinal_LostFocus();
        }
        Revisar();
    }
}

// A run that leaves calculado false without any message is still refused, with a generic text.
void Conductor::Calcular() {
    cotizacion::CorridaCalculo& c = s_->corrida;
    Accesible(s_->w.butCalcular, "El botón \"Ca&lcular\"");
    c.butCalcular_Click();
    Revisar();
    if (!c.calculado) throw Rechazo({app::Simple("La cotización no se pudo calcular.")});
}

// Saves only when asked, and only after Generar succeeded, since every failure before it throws.
void Conductor::Guardar(const Peticion& p) {
    if (!p.guardar) return;
    s_->archivo.Guardar(p.guardar->is_absolute() ? *p.guardar : std::filesystem::absolute(*p.guardar));
    Revisar();
}

// Probes a product for a given age with a local request. peticion_ is reset before returning
// because p ends with this call. Refusals from Nueva, Asegurado or Producto still throw; the
// probes below never call Revisar.
OfertaProducto Conductor::Oferta(const std::string& producto, const std::string& edad) {
    Peticion p;
    p.edad = edad;
    p.edadTutor = "40";  // the parent's riders ask for it
    peticion_ = &p;
    Nueva();
    Asegurado(p);
    Producto(producto);
    app::FrmCotizador& w = s_->w;
    OfertaProducto o;
    // A rider is offered when its box, ticked as a person ticks it, stays ticked: enabled for
    // the product, and within its ages.
    for (const cotizacion::CajaBeneficio& c : cotizacion::CajasBeneficio()) {
        app::Casilla& caja = w.*c.caja;
        if (!caja.habilitado || !caja.visible) continue;
        const bool padre = &caja == &w.Chkbitf || &caja == &w.Chkcat;
        // Each offered box is ticked and then unticked again, and the tutor's age reset, so every
        // rider is tried on a window like the one the product left. The parent riders go through
        // their own setters.
        if (padre) {
            &caja == &w.Chkbitf ? w.FijarBITF(true) : w.FijarCAF(true);
        } else {
            caja.marcada = true;
            (w.*c.regla)();
        }
        if (caja.marcada) o.beneficios.push_back(c.clave);
        if (padre) {
            &caja == &w.Chkbitf ? w.FijarBITF(false) : w.FijarCAF(false);
        } else if (caja.marcada) {
            caja.marcada = false;
            (w.*c.regla)();
        }
        s_->proceso.EdadPadreTutor = 0;
    }
    // Messages from the probes are discarded, not refused.
    s_->ui.mensajes.clear();
    // Copies are taken so the loop stays steady if picking a payment refills the lists. The
    // increments offered are read for each payment; the educational product keeps none.
    const std::vector<std::string> pagos = w.dbcPago.elementos, seguros = w.dbcPlazo.elementos;
    const bool educacional = Recortar(w.txtProducto.texto) == "6";
    for (size_t i = 0; i < pagos.size() && i < seguros.size(); ++i) {
        PlazoOfrecido t{pagos[i], seguros[i], {}};
        if (!educacional) {
            w.FijarPago(pagos[i]);
            w.dbcPago_Click();
            w.dbcPago_LostFocus();
            if (w.comIncremento.habilitado) t.incrementos = w.comIncremento.elementos;
        }
        o.plazos.push_back(std::move(t));
    }
    s_->ui.mensajes.clear();
    peticion_ = nullptr;
    return o;
}

// conDetalle_ is set before filling, because the engine callback reads it during the calculation.
void Conductor::Cotizar(const Peticion& p, bool conEstudio) {
    conDetalle_ = conEstudio;
    Llenar(p, false);
    cotizacion::CorridaCalculo& c = s_->corrida;
    // The check comes after Llenar, so refusals of the window are reported before this usage
    // error.
    if (p.lineas.empty() && !p.abrir) throw ErrorUso("La cotización necesita al menos una línea (--linea).");
    // An opened quote shows its last line in the editor: "Ca&lcular" stores it as it was and
    // calculates, as for a person.
    Calcular();
    bool mostrado = false;
    // Set after Calcular, so only Generar's call counts. mostrado proves the study was reached,
    // and it is loaded only when asked for.
    c.MostrarEstudio = [&](Calculo& motor) {
        mostrado = true;
        if (conEstudio) {
            estudio_.Form_Load(motor.Estado(), s_->w);
            estudio_.Recibos(c.montos, motor.Estado().FormaPago);
        }
    };
    Accesible(s_->w.butGenerar, "El botón \"&Generar\"");
    c.butGenerar_Click();
    Revisar();
    if (!c.calculado || !mostrado) throw Rechazo({app::Simple("La cotización no se pudo calcular.")});
    Guardar(p);
}

// The same sequence as Cotizar without the detail, with the tariff sheet loaded from the result's
// rows.
void Conductor::Tarifa(const Peticion& p) {
    conDetalle_ = false;
    Llenar(p, true);
    if (p.lineas.empty() && !p.abrir) throw ErrorUso("La tarifa necesita al menos una línea (--linea).");
    cotizacion::CorridaCalculo& c = s_->corrida;
    Calcular();
    bool mostrada = false;
    c.MostrarHojaTarifa = [&](const Calculo& motor, const ResultadoCalculo& r) {
        mostrada = true;
        hoja_.Form_Load(motor.Estado(), s_->w, r.filasTarifa);
    };
    Accesible(s_->w.butGenerar, "El botón \"&Generar\"");
    c.butGenerar_Click();
    Revisar();
    if (!c.calculado || !mostrada) throw Rechazo({app::Simple("La tarifa no se pudo calcular.")});
    Guardar(p);
}

}  // namespace cv::cli
