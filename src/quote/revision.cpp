#include "quote/revision.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/cotizador.h"
#include "app/dialogos.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "quote/archivo.h"
#include "quote/lineas.h"

namespace cv::cotizacion {

namespace {

// A number too large to read is beyond every range.
double Valor(const std::string& t) { return ValorNumericoSeguro(t, 1e300); }
// A management field as the calculation reads it: its thousands separators dropped first.
double ValorEntero(const std::string& t) { return Valor(Reemplazar(t, ",", "")); }

std::string Unir(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

// A value read from a file, quoted in a message: control characters shown as "?" and a long
// text cut.
std::string Mostrable(const std::string& t) {
    std::string s;
    for (unsigned char c : t) s += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    if (s.size() > 40) s = s.substr(0, 40) + "...";
    return "\"" + s + "\"";
}

// A window's message continuing a sentence ("...: la Edad debe ..."): blanks trimmed, the first
// letter in lower case.
std::string Continuacion(const std::string& m) {
    std::string s = Recortar(m);
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    while (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

[[noreturn]] void Fallar(const std::string& m) { throw std::runtime_error(m); }

void Exigir(const std::optional<ValorRechazado>& r) {
    if (r) Fallar(Continuacion(r->mensaje));
}

std::optional<ValorRechazado> ExtraprimaOcupacional(const std::string& t) {
    if (!EsNumerico(t)) return ValorRechazado{"La Extraprima Ocupacional requiere valor numérico", "txtExtraprimaOcupacional"};
    const double v = ValorEntero(t);
    if (!(v >= 0 && v <= kExtraprimaOcupacionalMaxima))
        return ValorRechazado{"La Extraprima Ocupacional debe estar entre 0 y 100 al millar", "txtExtraprimaOcupacional"};
    return std::nullopt;
}

std::optional<ValorRechazado> ExtraprimaMedica(const std::string& t) {
    if (!EsNumerico(t)) return ValorRechazado{"La Extraprima Médica requiere valor numérico", "txtExtraPrimaMedica"};
    // The calculation takes 0 as 100 %; a rate below the table's own is no extra premium.
    const double v = ValorEntero(t);
    if (!(v == 0 || (v >= kExtraprimaMedicaMinima && v <= kExtraprimaMedicaMaxima)))
        return ValorRechazado{"La Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)",
                              "txtExtraPrimaMedica"};
    return std::nullopt;
}

std::optional<ValorRechazado> InteresFondo(const std::string& t) {
    if (!EsNumerico(t) || ValorEntero(t) <= 0) return ValorRechazado{"El interés del fondo debe tener valor numérico", "txtTasaInteres"};
    if (!(ValorEntero(t) <= kInteresFondoMaximo))
        return ValorRechazado{"El interés del fondo no puede pasar de 30 por ciento", "txtTasaInteres"};
    return std::nullopt;
}

std::optional<ValorRechazado> EdadDeRango(const std::string& t, const char* campo, const char* control) {
    const auto a = AnosEnteros(t);
    if (!a || *a > 99)
        return ValorRechazado{std::string("La ") + campo + " debe ser un número entero de años, de 0 a 99", control};
    return std::nullopt;
}

// One of the entries of a fixed list, or empty (nothing chosen yet).
void DeLaLista(const std::string& valor, const char* campo, const std::vector<std::string>& lista) {
    if (valor.empty() || std::find(lista.begin(), lista.end(), valor) != lista.end()) return;
    Fallar(std::string("el valor ") + Mostrable(valor) + " de " + campo + " no es uno de la lista (" + Unir(lista) + ")");
}

// An amount of the header: empty, or a number that is not negative.
double Importe(const std::string& valor, const char* campo, const char* articulo) {
    if (Recortar(valor).empty()) return 0;
    if (!EsNumerico(valor)) Fallar(std::string(articulo) + " " + campo + " " + Mostrable(valor) + " no es un número");
    const double v = Valor(Reemplazar(valor, ",", ""));
    if (v < 0) Fallar(std::string(articulo) + " " + campo + " no puede ser negativa");
    return v;
}

// Answers the main window as the check needs it: every message is kept, and the dialog of the
// parent's or tutor's age, which the file does not keep, gets the youngest age it takes.
class GuionRevision : public app::Interaccion {
public:
    std::vector<app::Mensaje> mensajes;
    void MostrarMensaje(const app::Mensaje& m) override { mensajes.push_back(m); }
    void MostrarAportaciones(app::FrmAportaciones&) override {}
    void MostrarEdadPadreTutor(app::FrmEdad& d) override {
        d.foco = "txtEdad";
        d.FijarEdad("18");
        d.txtEdad_LostFocus();
        if (d.cmdregresa.habilitado) d.cmdregresa_Click();
    }
};

void RevisarEncabezado(const CotizacionLeida& q) {
    const auto& h = q.encabezado;
    if (!Recortar(h[1]).empty()) Exigir(RevisarEdadProspecto(h[1]));
    if (!Recortar(h[3]).empty()) Exigir(ExtraprimaOcupacional(h[3]));
    if (!Recortar(h[4]).empty()) Exigir(ExtraprimaMedica(h[4]));
    // The date is shown and printed beside the age: a text that is no date, or a day still to
    // come, is refused as the window refuses it when typed.
    if (const std::string fecha = Recortar(h[2]); !fecha.empty()) {
        const auto f = LeerFecha(fecha);
        if (!f) Fallar("la Fecha de Nacimiento " + Mostrable(h[2]) + " no es una fecha dd/mm/aaaa");
        if (*f > Hoy()) Fallar("la Fecha de Nacimiento " + Mostrable(h[2]) + " es posterior a hoy");
    }
    DeLaLista(h[5], "Fuma", {"No", "Si"});
    DeLaLista(h[6], "Sexo", {"Femenino", "Masculino"});
    // Boxes and options are 0 or 1: any other number would be read as one or the other.
    DeLaLista(h[7], "Riesgo Selecto", {"0", "1"});
    DeLaLista(h[21], "Individual", {"0", "1"});
    DeLaLista(h[22], "Tarifa", {"0", "1"});
    DeLaLista(h[8], "Moneda", {"Pesos", "Dólares"});
    DeLaLista(h[9], "Forma de Pago", {"Mensual", "Trimestral", "Semestral", "Anual"});
    if (!Recortar(h[10]).empty()) Exigir(InteresFondo(h[10]));
    const double suma = Importe(h[11], "Suma Asegurada", "la");
    const double prima = Importe(h[12], "Prima Global", "la");
    if (suma > 0 && prima > 0) Fallar("la Suma Asegurada y la Prima Global no van juntas: la ventana toma una u otra");
    Exigir(RevisarTextosAportaciones(h[13], h[16], h[17]));
    DeLaLista(h[15], "Tipo de Incremento", {"Aritmetico", "Geometrico"});
    if (!Recortar(h[18]).empty()) Exigir(EdadDeRango(h[18], "Edad Inicial", "txtEdadInicial"));
    if (!Recortar(h[19]).empty()) Exigir(EdadDeRango(h[19], "Edad Final", "txtEdadFinal"));
    if (h[21] == h[22]) Fallar("de las opciones Individual y Tarifa debe estar elegida una sola");
    if (!q.lineas.empty()) {
        if (Recortar(h[1]).empty()) Fallar("la cotización tiene líneas y le falta la Edad");
        if (h[8].empty()) Fallar("la cotización tiene líneas y le falta la Moneda");
    }
}

// A line read from the file, entered in a window of its own as a person enters it: the
// product of the quote's currency, the terms, the increment, the share and the riders, then the
// checks of "Ca&lcular". Whatever the window would refuse or show is the file's fault.
void RevisarLinea(const CotizacionLeida& q, const LineaCotizacion& l, int k, const datos::CatalogoProductos& catalogo) {
    const std::string cual = "la línea " + std::to_string(k);
    auto falla = [&](const std::string& m) { Fallar(cual + ": " + m); };
    for (uint8_t b : {l.Dotal, l.EdadAlcanzada, l.Ordinario, l.BIT, l.BPAI, l.MA, l.DI, l.TI, l.EG, l.BITF, l.CAF})
        if (b > 1) falla("una casilla de plan o de beneficio guarda " + std::to_string(b) + " en lugar de 0 o 1");
    if (!std::isfinite(l.Participacion) || !(l.Participacion > 0))
        falla("la % de Participacion debe ser mayor que 0");
    if (!std::isfinite(l.Incremento) || l.Incremento < 0) falla("el % de Incremento no puede ser negativo");
    if (l.SumaAsegurada < Currency()) falla("la Sum. Aseg. Fija no puede ser negativa");

    const auto& h = q.encabezado;
    const datos::Tabla& productos = *catalogo.tablaProductos;
    const size_t id = *productos.Posicion("Id"), nombreCol = *productos.Posicion("Nombre"), monedaCol = *productos.Posicion("Moneda");
    const std::vector<datos::Valor>* fila = nullptr;
    for (size_t i = 0; i < productos.NumFilas() && !fila; ++i)
        if (productos.Fila(i)[id].ComoTexto() == l.Producto) fila = &productos.Fila(i);
    if (!fila) falla("el producto " + Mostrable(l.Producto) + " no está en la base de datos de productos");
    const std::string nombre = (*fila)[nombreCol].ComoTexto(), suMoneda = (*fila)[monedaCol].ComoTexto();
    if (suMoneda != h[8]) falla("el producto " + nombre + " se cotiza en " + suMoneda + ", no en " + h[8]);

    GuionRevision ui;
    app::EstadoProceso proceso;
    proceso.EdadPadreTutor = 18;  // the file keeps no parent's or tutor's age
    app::FrmCotizador w(ui, proceso, {});
    w.PerfilUsuario = "Oficina";
    w.Form_Load(Hoy(), catalogo);
    auto revisar = [&](const std::string& antes) {
        if (ui.mensajes.empty()) return;
        falla(antes + Continuacion(ui.mensajes.front().texto));
    };
    w.foco = "txtNombre";
    w.txtNombre.texto = h[0];
    w.foco = "txtEdad";
    w.FijarEdad(h[1]);
    w.foco = "comFuma";
    w.txtEdad_LostFocus();
    w.comMoneda.MostrarTexto(h[8]);
    w.comMoneda_Click();
    revisar("");
    w.foco = "dbcProducto";
    w.FijarTextoProducto(nombre);
    w.dbcProducto_Click();
    w.dbcProducto_LostFocus();
    revisar("");

    const bool educacional = Recortar(w.txtProducto.texto) == "6";
    const std::string seguro = std::to_string(l.PlazoSeguro), pago = std::to_string(l.PlazoPago);
    const std::string plazos = "los plazos de pago " + pago + " y de seguro " + seguro;
    if (educacional) {
        // The terms follow from the child's age and the attained age chosen.
        bool hay = false;
        auto probar = [&] {
            for (size_t i = 0; i < w.List1.elementos.size() && !hay; ++i) {
                w.List1.seleccion = static_cast<int>(i);
                w.List1_Click();
                hay = Recortar(w.txtPlazo.texto) == seguro && Recortar(w.txtPago.texto) == pago;
            }
        };
        if (!w.txtedad_menor.habilitado) {
            probar();  // the prospect is the child
        } else {
            for (int menor = 0; menor <= 18 && !hay; ++menor) {
                w.FijarEdadMenor(std::to_string(menor));
                probar();
            }
        }
        if (!hay) falla(plazos + " no salen de ninguna edad alcanzada del producto " + nombre + " para esta edad");
    } else {
        w.foco = "dbcPago";
        w.FijarPago(pago);
        w.dbcPago_Click();
        w.dbcPago_LostFocus();
        revisar("el plazo de pago " + pago + ": ");
        if (Recortar(w.dbcPlazo.texto) != seguro) {
            const auto& pagos = w.dbcPago.elementos;
            const auto& seguros = w.dbcPlazo.elementos;
            for (size_t i = 0; i < pagos.size() && i < seguros.size(); ++i)
                if (pagos[i] == pago && seguros[i] == seguro) w.FijarPlazo(seguro);
        }
    }
    if (l.Incremento != 0) {
        const std::string incremento = TextoNumero(l.Incremento);
        const auto& ofrecidos = w.comIncremento.elementos;
        if (!w.comIncremento.habilitado || ofrecidos.empty())
            falla("el % de Incremento " + incremento + " no se ofrece en este plan");
        if (std::find(ofrecidos.begin(), ofrecidos.end(), incremento) == ofrecidos.end())
            falla("el % de Incremento " + incremento + " no es uno de los que ofrece este plan (" + Unir(ofrecidos) + ")");
        w.comIncremento.MostrarTexto(incremento);
        w.comIncremento_Change();
    }
    const std::string participacion = TextoNumero(l.Participacion);
    if (w.txtParticipacion.habilitado)
        w.txtParticipacion.texto = participacion;
    else if (Valor(w.txtParticipacion.texto) != l.Participacion)
        falla("la % de Participacion del producto " + nombre + " es " + Recortar(w.txtParticipacion.texto) + ", no " + participacion);
    w.foco = "txtParticipacion";
    w.txtParticipacion_LostFocus();
    revisar("");

    std::set<std::string> vistos;
    for (int e = 1; e <= l.CantidadBeneficios && e <= 10; ++e) {
        const std::string& rid = l.Beneficio[static_cast<size_t>(e)];
        if (rid.empty()) continue;
        const auto& cajas = CajasBeneficio();
        const auto c = std::find_if(cajas.begin(), cajas.end(), [&](const CajaBeneficio& x) { return rid == x.id; });
        if (c == cajas.end()) falla("el beneficio " + Mostrable(rid) + " no es uno de los que se eligen en la ventana");
        if (!vistos.insert(rid).second) falla("el beneficio " + std::string(c->clave) + " está dos veces");
        const float parte = l.ParticipacionBeneficio[static_cast<size_t>(e)];
        if (parte != 100)
            falla("la participación del beneficio " + std::string(c->clave) + " es 100, no " +
                  (std::isfinite(parte) ? TextoNumero(parte) : std::string("un número")));
        app::Casilla& caja = w.*(c->caja);
        const std::string nombreBeneficio = "el beneficio " + Recortar(caja.titulo) + " (" + c->clave + ")";
        if (!caja.habilitado || !caja.visible)
            falla(nombreBeneficio + " no se puede contratar con el producto " + nombre + " a la edad " + Recortar(h[1]) +
                  (vistos.size() > 1 ? " junto con los anteriores" : ""));
        caja.marcada = true;
        (w.*(c->regla))();
        revisar(nombreBeneficio + ": ");
        if (!caja.marcada) falla(nombreBeneficio + " no se puede contratar en esta línea");
    }

    // The checks of "Ca&lcular" before it stores a line.
    TablaLineas t;
    w.ModoEdicion = 1;
    const bool pasa = ChequeoEntrada(w, t);
    revisar("");
    if (!pasa) falla("la línea no pasa las comprobaciones de la ventana");
    // The window may have put the whole-life term: the terms it stores are the file's or not.
    const std::string seguroFinal = Recortar(educacional ? w.txtPlazo.texto : w.dbcPlazo.texto);
    const std::string pagoFinal = Recortar(educacional ? w.txtPago.texto : w.dbcPago.texto);
    if (seguroFinal != seguro || pagoFinal != pago) {
        std::vector<std::string> pares;
        for (size_t i = 0; i < w.dbcPago.elementos.size() && i < w.dbcPlazo.elementos.size(); ++i)
            pares.push_back(w.dbcPago.elementos[i] + "/" + w.dbcPlazo.elementos[i]);
        falla(plazos + " no son plazos del producto " + nombre + (pares.empty() ? "" : " (pago/seguro: " + Unir(pares) + ")"));
    }
    // The engine reads the plan of the first line from its own marks.
    if (k == 1 && (l.Dotal != w.chkDotal.marcada || l.EdadAlcanzada != w.chkEdad.marcada || l.Ordinario != w.chkOrdinario.marcada))
        falla("el tipo de plan guardado no corresponde al producto " + nombre + " a " + seguro + " años");
}

}  // namespace

std::optional<int> AnosEnteros(std::string_view texto) {
    const std::string t = Recortar(texto);
    if (t.empty()) return std::nullopt;
    long n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        n = std::min<long>(n * 10 + (c - '0'), 1000000);
    }
    return static_cast<int>(n);
}

std::optional<ValorRechazado> RevisarEdadProspecto(const std::string& texto) {
    const auto a = AnosEnteros(texto);
    if (!a || *a > kEdadMaximaProspecto) return ValorRechazado{"La Edad debe ser un número entero de años, de 0 a 70", "txtEdad"};
    return std::nullopt;
}

std::optional<ValorRechazado> RevisarGerenciales(const std::string& ocupacional, const std::string& medica,
                                                 const std::string& interes) {
    if (auto r = ExtraprimaOcupacional(ocupacional)) return r;
    if (auto r = ExtraprimaMedica(medica)) return r;
    return InteresFondo(interes);
}

std::optional<ValorRechazado> RevisarTextosAportaciones(const std::string& numero, const std::string& monto,
                                                        const std::string& fondo) {
    // The dialog's own rules: a whole count and amounts, none of them negative.
    using D = app::FrmAportaciones;
    if (!Recortar(numero).empty() && !AnosEnteros(numero)) return ValorRechazado{D::kMensajePagos, "txtNoPagos"};
    auto importe = [](const std::string& t) { return Recortar(t).empty() || (EsNumerico(t) && Valor(Reemplazar(t, ",", "")) >= 0); };
    if (!importe(monto)) return ValorRechazado{D::kMensajeMonto, "txtmontoAportacion"};
    if (!importe(fondo)) return ValorRechazado{D::kMensajeFondo, "txtFondoFinal"};
    return std::nullopt;
}

std::optional<ValorRechazado> RevisarEdadRango(const std::string& texto, bool final) {
    return final ? EdadDeRango(texto, "Edad Final", "txtEdadFinal") : EdadDeRango(texto, "Edad Inicial", "txtEdadInicial");
}

void RevisarCotizacionLeida(const CotizacionLeida& q, const datos::CatalogoProductos* catalogo) {
    RevisarEncabezado(q);
    if (q.lineas.empty()) return;
    if (!catalogo) Fallar("sin base de datos de productos no se pueden revisar sus líneas");
    for (size_t k = 0; k < q.lineas.size(); ++k) RevisarLinea(q, q.lineas[k], static_cast<int>(k + 1), *catalogo);
}

}  // namespace cv::cotizacion
