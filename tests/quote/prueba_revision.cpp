// Values no calculation can take, on the window as a person types them and in quote files: each
// is refused with a message naming its field before any figure is shown, and a refused file
// leaves the quote on the window as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apoyo.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "data/catalogo.h"
#include "quote/archivo.h"
#include "quote/corrida.h"
#include "quote/revision.h"

namespace prueba_app {
namespace {

using cv::cotizacion::ArchivoCotizacion;
using cv::cotizacion::CorridaCalculo;
using cv::cotizacion::FlujoLineas;

// The catalog is bound from CV_BASE_MUESTRA only on the first call. Every later call returns the
// same shared pointer, so every fixture in every test prices against one catalog.
std::shared_ptr<const cv::CatalogoMotor> Motor() {
    static auto m = std::make_shared<const cv::CatalogoMotor>(cv::datos::VincularCatalogo(CV_BASE_MUESTRA));
    return m;
}

// Every prefix of a text, as the keys put it in a field one at a time.
std::vector<std::string> Prefijos(const std::string& t) {
    std::vector<std::string> p;
    for (size_t i = 1; i <= t.size(); ++i) p.push_back(t.substr(0, i));
    // With this, an empty text still gives one assignment of "". "35" gives {"3", "35"}.
    if (p.empty()) p.push_back("");
    return p;
}

// Office staff at the window (the management fields shown), a prospect typed and one line of
// "Temporal Veralta" at 20 years with BIT and MA, ready for "Ca&lcular".
struct Oficina : Sesion {
    // w comes from the Sesion base, so it exists before these members. Members are built in
    // declaration order, so f must stay declared ahead of c and a, which are constructed from it.
    FlujoLineas f{w};
    CorridaCalculo c{w, f, Motor()};
    ArchivoCotizacion a{w, f};
    // This counts the illustrations produced. The hook set in the constructor bumps it each time
    // the run shows a study, so a refused Generar leaves it at 0 and an accepted one makes it 1.
    int estudios = 0;

    // The order follows a person at the window. The Oficina profile comes first so the management
    // fields are shown, then the name and the age key by key, then smoker, then the field 7 and
    // the sum assured, each left with its LostFocus handler.
    explicit Oficina(const std::string& edad = "35") {
        w.PerfilUsuario = "Oficina";
        w.AplicarPerfil();
        c.MostrarEstudio = [this](cv::Calculo&) { ++estudios; };
        Nombre("ANA LOPEZ");
        Edad(Prefijos(edad));
        w.comFuma.MostrarTexto("No");
        w.txtNumAge.texto = "7";
        w.txtNumAge_LostFocus();
        w.FijarSumaAsegurada("1,000,000.00");
        w.txtSumaAseguradaGlobal_LostFocus();
    }
    // This is product "1" with payment term 20. With beneficios false no rider box is touched,
    // which suits ages that BIT and MA do not accept.
    void Linea(bool beneficios = true) {
        Producto("1");
        Pago("20");
        SalirParticipacion();
        if (beneficios) {
            Alternar(w.chkbit, &cv::app::FrmCotizador::chkbit_Click);
            Alternar(w.chkma, &cv::app::FrmCotizador::chkma_Click);
        }
    }
    // A management field typed key by key, as only office staff can.
    void Teclear(cv::app::CuadroTexto& campo, const std::string& texto) {
        // Only the text is set and no LostFocus is called, so nothing is validated while typing.
        // The refusal has to come from Calcular or Generar.
        EXPECT_TRUE(campo.visible);
        for (const auto& p : Prefijos(texto)) campo.texto = p;
    }
    // "Aportaciones" opened with "S&i", its three fields typed and left, "Aceptar".
    void Aportaciones(const std::string& pagos, const std::string& monto, const std::string& fondo) {
        // The handler captures the three arguments by reference, so they are valid only while this
        // call runs. Each dialog field gets its text and then its LostFocus, and the result of
        // Aceptar is handed back to the window.
        guion.enAportaciones = [&](FrmAportaciones& d) {
            d.txtNoPagos.texto = pagos;
            d.txtNoPagos_LostFocus();
            d.txtmontoAportacion.texto = monto;
            d.txtmontoAportacion_LostFocus();
            d.txtFondoFinal.texto = fondo;
            d.txtFondoFinal_LostFocus();
            w.AportacionesAceptadas(d.butAceptar_Click());
        };
        w.cmdPrimasAdicionales_Click();
    }
    // Any one sign of figures counts: a total, a net premium or a row in the product grid.
    bool ConCifras() const {
        return !w.txtTotal.texto.empty() || !w.txtprimaneta.texto.empty() || w.dbgProductosCotizacion.filas > 0;
    }
};

// One window scenario. teclear may be empty, and foco names the control that must hold the focus
// after the refusal.
struct CasoVentana {
    const char* nombre;
    std::string edad;  // typed before anything else
    std::function<void(Oficina&)> teclear;
    std::string mensaje;  // empty: priced
    std::string foco;
};

// The fields of the window with values a calculation cannot take, and the bounds that it can.
const std::vector<CasoVentana>& CasosVentana() {
    // Built once. Negative interest and interest over 30 give different messages, so both kinds
    // are listed. The priced block checks each bound: age 0 and 55, occupational 0 and 100,
    // medical 0 (taken as 100) and 1000, interest 30, and a set of contributions.
    static const std::vector<CasoVentana> c = {
        {"edad con palabra", "35 años", {}, "La Edad debe ser un número entero de años, de 0 a 70", "txtEdad"},
        {"edad con letra O", "3O", {}, "La Edad debe ser un número entero de años, de 0 a 70", "txtEdad"},
        {"edad negativa", "-35", {}, "La Edad debe ser un número entero de años, de 0 a 70", "txtEdad"},
        {"edad con decimales", "35.5", {}, "La Edad debe ser un número entero de años, de 0 a 70", "txtEdad"},
        {"edad de dígitos anchos", "３５", {}, "La Edad debe ser un número entero de años, de 0 a 70", "txtEdad"},
        {"extraprima ocupacional negativa", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraprimaOcupacional, "-1000"); },
         "La Extraprima Ocupacional debe estar entre 0 y 100 al millar", "txtExtraprimaOcupacional"},
        {"extraprima ocupacional sobre 100", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraprimaOcupacional, "100.5"); },
         "La Extraprima Ocupacional debe estar entre 0 y 100 al millar", "txtExtraprimaOcupacional"},
        {"extraprima médica negativa", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraPrimaMedica, "-100"); },
         "La Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)", "txtExtraPrimaMedica"},
        {"extraprima médica bajo la tabla", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraPrimaMedica, "50"); },
         "La Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)", "txtExtraPrimaMedica"},
        {"extraprima médica sobre 1000", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraPrimaMedica, "1000.5"); },
         "La Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)", "txtExtraPrimaMedica"},
        {"interés negativo", "35", [](Oficina& s) { s.Teclear(s.w.txtTasaInteres, "-5"); },
         "El interés del fondo debe tener valor numérico", "txtTasaInteres"},
        {"interés sobre 30", "35", [](Oficina& s) { s.Teclear(s.w.txtTasaInteres, "30.5"); },
         "El interés del fondo no puede pasar de 30 por ciento", "txtTasaInteres"},
        {"interés de mil", "35", [](Oficina& s) { s.Teclear(s.w.txtTasaInteres, "1000"); },
         "El interés del fondo no puede pasar de 30 por ciento", "txtTasaInteres"},
        // At the bounds: priced.
        {"recién nacido", "0", {}, "", ""},
        {"edad máxima", "55", {}, "", ""},
        {"extraprima ocupacional 0", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraprimaOcupacional, "0"); }, "", ""},
        {"extraprima ocupacional 100", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraprimaOcupacional, "100"); }, "", ""},
        {"extraprima médica 0 es 100", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraPrimaMedica, "0"); }, "", ""},
        {"extraprima médica 1000", "35", [](Oficina& s) { s.Teclear(s.w.txtExtraPrimaMedica, "1000"); }, "", ""},
        {"interés 30", "35", [](Oficina& s) { s.Teclear(s.w.txtTasaInteres, "30"); }, "", ""},
        {"aportaciones", "35", [](Oficina& s) { s.Aportaciones("5", "5000", "0"); }, "", ""},
    };
    return c;
}

TEST(ValoresVentana, CalcularRechazaCadaValorImposibleSinMostrarCifras) {
    for (const CasoVentana& c : CasosVentana()) {
        // Failures inside the loop are labelled with the case name.
        SCOPED_TRACE(c.nombre);
        Oficina s(c.edad);
        // BIT and MA where the age takes them (an age that is no number takes none).
        s.Linea(cv::EsNumerico(c.edad) && cv::ValorNumerico(c.edad) >= 18);
        if (c.teclear) c.teclear(s);
        // Typing alone must raise nothing. The streamed text prints the first message, which only
        // happens when the list is not empty.
        ASSERT_EQ(s.guion.mensajes, Mensajes{}) << s.guion.mensajes[0].texto;
        // The focus starts on the button, so the later check proves the refusal moved it onto the
        // bad field.
        s.w.foco = "butCalcular";
        s.c.butCalcular_Click();
        if (c.mensaje.empty()) {
            EXPECT_EQ(s.guion.mensajes, Mensajes{});
            EXPECT_TRUE(s.c.calculado);
            EXPECT_TRUE(s.ConCifras());
            // A priced case must also generate exactly one study.
            s.c.butGenerar_Click();
            EXPECT_EQ(s.estudios, 1);
            continue;
        }
        EXPECT_EQ(s.guion.mensajes, Mensajes{Validacion(c.mensaje)});
        EXPECT_EQ(s.w.foco, c.foco);
        EXPECT_FALSE(s.c.calculado);
        EXPECT_FALSE(s.ConCifras());
        // "&Generar" refuses it too: no illustration to print.
        s.guion.mensajes.clear();
        s.c.butGenerar_Click();
        EXPECT_EQ(s.guion.mensajes, Mensajes{Validacion(c.mensaje)});
        EXPECT_EQ(s.estudios, 0);
    }
}

// A value changed after a calculation: "&Generar" refuses it, so the figures of the earlier
// values never reach the illustration or the printer.
TEST(ValoresVentana, GenerarTrasCambiarUnCampoGerencialLoRechaza) {
    // Default age 35, a value every rider accepts.
    Oficina s;
    s.Linea();
    s.c.butCalcular_Click();
    ASSERT_TRUE(s.c.calculado);
    // Typed after a good calculation with no LostFocus, so calculado is still true. Generar must
    // check the fields again and not trust the earlier run.
    s.Teclear(s.w.txtExtraPrimaMedica, "-100");
    s.c.butGenerar_Click();
    EXPECT_EQ(s.guion.mensajes,
              Mensajes{Validacion("La Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)")});
    EXPECT_EQ(s.estudios, 0);
}

// ---------------------------------------------------------------- quote files

std::string Leer(const std::filesystem::path& p) {
    // Read in binary so the "\r\n" ends that Cambiar splits on reach it unchanged.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The file of a calculated quote: BIT and MA, an increment of 5 %, five contributions.
std::string ArchivoBueno() {
    // These are the same steps ElArchivoBueno types for its original, so both must give the same
    // premium. The increment needs its Change handler after the text is shown.
    Oficina s;
    s.Producto("1");
    s.Pago("20");
    s.w.comIncremento.MostrarTexto("5");
    s.w.comIncremento_Change();
    s.SalirParticipacion();
    s.Alternar(s.w.chkbit, &cv::app::FrmCotizador::chkbit_Click);
    s.Alternar(s.w.chkma, &cv::app::FrmCotizador::chkma_Click);
    s.Aportaciones("5", "5000", "0");
    s.c.butCalcular_Click();
    EXPECT_TRUE(s.c.calculado);
    EXPECT_EQ(s.guion.mensajes, Mensajes{});
    // Saved into the session's folder and read back as raw bytes, which are then copied and edited
    // per case.
    const auto ruta = s.carpeta.Ruta() / "buena.cvi";
    EXPECT_TRUE(s.a.Guardar(ruta));
    return Leer(ruta);
}

// The file with its value number `n` (1-based, one value per line) replaced; the text is written
// in the file's code page.
std::string Cambiar(const std::string& archivo, int n, const std::string& valor) {
    // Splits on "\r\n" into one entry per value. Joining puts "\r\n" after every entry, so a file
    // ending in "\r\n" comes back unchanged apart from the replaced value.
    std::vector<std::string> v;
    size_t i = 0;
    while (i < archivo.size()) {
        const size_t fin = archivo.find("\r\n", i);
        v.push_back(archivo.substr(i, fin - i));
        i = fin + 2;
    }
    // n is 1-based, and at() throws std::out_of_range past the last value. The UTF-8 literal of
    // the test is converted so texts like "Dólares" match the file's bytes.
    v.at(static_cast<size_t>(n - 1)) = cv::Utf8ACp1252(valor);
    std::string r;
    for (const auto& x : v) r += x + "\r\n";
    return r;
}

// Replacements are applied in order. mensaje is the reason expected between "No se pudo abrir la
// cotización mala.cvi: " and the closing period.
struct CasoArchivo {
    std::vector<std::pair<int, std::string>> cambios;  // number of the value in the file, its text
    std::string mensaje;
};

// Header values 1..25, then the line: 26 product, 27 insurance term, 29 payment term,
// 31 increment, 32 fixed sum, 33 share, 34..36 plan marks, 38..45 rider boxes, 46 rider
// count, 47.. rider id and share pairs ("1" BIT, then an empty entry, then "3" MA).
const std::vector<CasoArchivo>& CasosArchivo() {
    // Texts keep their double quotes, numbers go bare and booleans read #TRUE#, so each
    // replacement keeps the form of the value it replaces. Worked example: 49 = "4" alone fills
    // the empty rider entry with DI while its share at 50 stays 0. Adding 50 = 100 fixes the
    // share, and the refusal moves to MA clashing with the riders before it.
    static const std::vector<CasoArchivo> c = {
        {{{2, "\"-5\""}}, "la Edad debe ser un número entero de años, de 0 a 70"},
        {{{2, "\"35 años\""}}, "la Edad debe ser un número entero de años, de 0 a 70"},
        {{{2, "\"3O\""}}, "la Edad debe ser un número entero de años, de 0 a 70"},
        {{{2, "\"71\""}}, "la Edad debe ser un número entero de años, de 0 a 70"},
        {{{2, "\"10\""}}, "la línea 1: el beneficio Exención de Pago de Primas por Invalidez (BIT): la Edad Minima para contratar "
                      "este Beneficio es de 18 años y la Máxima es de 55"},
        {{{2, "\"60\""}}, "la línea 1: el beneficio Exención de Pago de Primas por Invalidez (BIT): la Edad Minima para contratar "
                      "este Beneficio es de 18 años y la Máxima es de 55"},
        {{{2, "\"\""}}, "la cotización tiene líneas y le falta la Edad"},
        {{{3, "\"abc\""}}, "la Fecha de Nacimiento \"abc\" no es una fecha dd/mm/aaaa"},
        {{{3, "\"31/02/1990\""}}, "la Fecha de Nacimiento \"31/02/1990\" no es una fecha dd/mm/aaaa"},
        {{{3, "\"01/01/2990\""}}, "la Fecha de Nacimiento \"01/01/2990\" es posterior a hoy"},
        {{{8, "2"}}, "el valor \"2\" de Riesgo Selecto no es uno de la lista (0, 1)"},
        {{{8, "-1"}}, "el valor \"-1\" de Riesgo Selecto no es uno de la lista (0, 1)"},
        {{{4, "\"-1000\""}}, "la Extraprima Ocupacional debe estar entre 0 y 100 al millar"},
        {{{4, "\"abc\""}}, "la Extraprima Ocupacional requiere valor numérico"},
        {{{5, "\"-100\""}}, "la Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)"},
        {{{5, "\"50\""}}, "la Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)"},
        {{{6, "\"no\""}}, "el valor \"no\" de Fuma no es uno de la lista (No, Si)"},
        {{{7, "\"F\""}}, "el valor \"F\" de Sexo no es uno de la lista (Femenino, Masculino)"},
        {{{9, "\"USD\""}}, "el valor \"USD\" de Moneda no es uno de la lista (Pesos, Dólares)"},
        {{{9, "\"Dólares\""}}, "la línea 1: el producto Temporal Veralta se cotiza en Pesos, no en Dólares"},
        {{{9, "\"\""}}, "la cotización tiene líneas y le falta la Moneda"},
        {{{10, "\"Quincenal\""}}, "el valor \"Quincenal\" de Forma de Pago no es uno de la lista (Mensual, Trimestral, Semestral, Anual)"},
        {{{11, "\"0\""}}, "el interés del fondo debe tener valor numérico"},
        {{{11, "\"500\""}}, "el interés del fondo no puede pasar de 30 por ciento"},
        {{{12, "\"-1,000,000.00\""}}, "la Suma Asegurada no puede ser negativa"},
        {{{12, "\"abc\""}}, "la Suma Asegurada \"abc\" no es un número"},
        {{{13, "\"5,000.00\""}}, "la Suma Asegurada y la Prima Global no van juntas: la ventana toma una u otra"},
        {{{14, "\"abc\""}}, "el No. Aportaciones debe ser un número entero de 0 en adelante"},
        {{{14, "\"-3\""}}, "el No. Aportaciones debe ser un número entero de 0 en adelante"},
        {{{16, "\"Exponencial\""}}, "el valor \"Exponencial\" de Tipo de Incremento no es uno de la lista (Aritmetico, Geometrico)"},
        {{{17, "\"-5000\""}}, "el Monto de la Aportacion debe ser un número de 0 en adelante"},
        {{{17, "\"abc\""}}, "el Monto de la Aportacion debe ser un número de 0 en adelante"},
        {{{18, "\"-1\""}}, "el Fondo Final debe ser un número de 0 en adelante"},
        {{{19, "\"abc\""}}, "la Edad Inicial debe ser un número entero de años, de 0 a 99"},
        {{{20, "\"150\""}}, "la Edad Final debe ser un número entero de años, de 0 a 99"},
        {{{23, "#TRUE#"}}, "de las opciones Individual y Tarifa debe estar elegida una sola"},
        {{{26, "\"99\""}}, "la línea 1: el producto \"99\" no está en la base de datos de productos"},
        {{{26, "\"2\""}}, "la línea 1: el producto Temporal Veralta Dólares se cotiza en Dólares, no en Pesos"},
        {{{27, "-20"}}, "la línea 1: los plazos de pago 20 y de seguro -20 no son plazos del producto Temporal Veralta "
                "(pago/seguro: 1/1, 5/5, 10/10, 15/15, 20/20, 60/60, 65/65)"},
        {{{27, "25"}}, "la línea 1: los plazos de pago 20 y de seguro 25 no son plazos del producto Temporal Veralta "
                "(pago/seguro: 1/1, 5/5, 10/10, 15/15, 20/20, 60/60, 65/65)"},
        {{{29, "-20"}}, "la línea 1: el plazo de pago -20: el plazo no corresponde al producto"},
        {{{29, "7"}}, "la línea 1: el plazo de pago 7: el plazo no corresponde al producto"},
        {{{31, "7"}}, "la línea 1: el % de Incremento 7 no es uno de los que ofrece este plan (5, 10, 20, 30)"},
        {{{31, "-5"}}, "la línea 1: el % de Incremento no puede ser negativo"},
        {{{32, "-5000"}}, "la línea 1: la Sum. Aseg. Fija no puede ser negativa"},
        {{{33, "0"}}, "la línea 1: la % de Participacion debe ser mayor que 0"},
        {{{33, "-50"}}, "la línea 1: la % de Participacion debe ser mayor que 0"},
        {{{35, "1"}}, "la línea 1: el tipo de plan guardado no corresponde al producto Temporal Veralta a 20 años"},
        {{{38, "2"}}, "la línea 1: una casilla de plan o de beneficio guarda 2 en lugar de 0 o 1"},
        {{{47, "\"6\""}}, "la línea 1: el beneficio \"6\" no es uno de los que se eligen en la ventana"},
        {{{48, "50"}}, "la línea 1: la participación del beneficio BIT es 100, no 50"},
        {{{49, "\"4\""}}, "la línea 1: la participación del beneficio DI es 100, no 0"},
        {{{51, "\"1\""}}, "la línea 1: el beneficio BIT está dos veces"},
        {{{49, "\"4\""}, {50, "100"}},
         "la línea 1: el beneficio Muerte Accidental (MA) no se puede contratar con el producto Temporal Veralta a la edad 35 "
         "junto con los anteriores"},
    };
    return c;
}

TEST(ValoresArchivo, UnValorImposibleRechazaElArchivoEnteroYLaCotizacionQueda) {
    // Built once and copied for each case.
    const std::string bueno = ArchivoBueno();
    ASSERT_FALSE(bueno.empty());
    for (const CasoArchivo& c : CasosArchivo()) {
        // traza ends up like "2 = "-5" " and labels any failure with the changed values.
        std::string archivoMalo = bueno, traza;
        for (const auto& [n, texto] : c.cambios) {
            archivoMalo = Cambiar(archivoMalo, n, texto);
            traza += std::to_string(n) + " = " + texto + " ";
        }
        SCOPED_TRACE(traza);
        // The window is set apart from the file (age 40, no riders, medical 150), so a partial
        // load would show in the checks below.
        Oficina t("40");
        t.Linea(false);
        t.Teclear(t.w.txtExtraPrimaMedica, "150");
        // Typing messages are dropped so that exactly one message, the one from Abrir, is counted.
        t.guion.mensajes.clear();
        const auto archivo = t.carpeta.Ruta() / "mala.cvi";
        // The temporary stream is flushed and closed at the end of this statement, before Abrir
        // reads the file.
        std::ofstream(archivo, std::ios::binary) << archivoMalo;
        EXPECT_FALSE(t.a.Abrir(archivo));
        EXPECT_EQ(t.guion.mensajes.size(), 1u);
        // Skipped so that [0] is never read when the count is not 1.
        if (t.guion.mensajes.size() != 1) continue;
        EXPECT_EQ(t.guion.mensajes[0].titulo, "Validación");
        EXPECT_EQ(t.guion.mensajes[0].texto, "No se pudo abrir la cotización mala.cvi: " + c.mensaje + ".");
        // The quote on the window is the one typed before.
        EXPECT_EQ(t.w.txtNombre.texto, "ANA LOPEZ");
        EXPECT_EQ(t.w.txtEdad.texto, "40");
        EXPECT_EQ(t.w.txtExtraPrimaMedica.texto, "150");
        EXPECT_EQ(t.w.txtProducto.texto, "1");
        // No line reached the table, since Linea only typed one on the window.
        EXPECT_EQ(t.f.tabla.NumLineasCotizacion, 0);
        EXPECT_EQ(t.w.ModoEdicion, 1);
        // A refused file is not taken as the quote's path.
        EXPECT_TRUE(t.a.ruta.empty());
    }
}

TEST(ValoresArchivo, ElArchivoBuenoAbreYDaLasMismasCifras) {
    const std::string bueno = ArchivoBueno();
    // Typed with the same steps as ArchivoBueno, so its annual premium is the reference.
    Oficina original;
    // The same quote, typed: its total is what the reopened file must give.
    original.Producto("1");
    original.Pago("20");
    original.w.comIncremento.MostrarTexto("5");
    original.w.comIncremento_Change();
    original.SalirParticipacion();
    original.Alternar(original.w.chkbit, &cv::app::FrmCotizador::chkbit_Click);
    original.Alternar(original.w.chkma, &cv::app::FrmCotizador::chkma_Click);
    original.Aportaciones("5", "5000", "0");
    original.c.butCalcular_Click();
    ASSERT_TRUE(original.c.calculado);

    // Starts at age 40 so the file's own values have to replace what is on the window.
    Oficina t("40");
    const auto archivo = t.carpeta.Ruta() / "buena.cvi";
    std::ofstream(archivo, std::ios::binary) << bueno;
    ASSERT_TRUE(t.a.Abrir(archivo));
    EXPECT_EQ(t.guion.mensajes, Mensajes{});
    // No Calcular is clicked here. Generar right after Abrir must give one study without a
    // message.
    t.c.butGenerar_Click();
    EXPECT_EQ(t.guion.mensajes, Mensajes{});
    EXPECT_EQ(t.estudios, 1);
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place.
    EXPECT_DOUBLE_EQ(t.c.Motor().Estado().PrimaAnual, original.c.Motor().Estado().PrimaAnual);
}

}  // namespace
}  // namespace prueba_app
