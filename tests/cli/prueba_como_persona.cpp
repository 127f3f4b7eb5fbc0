// The command line reaches only what a person reaches in the window: a field the window keeps
// disabled, an option it never shows or an amount it would silently drop is refused with the
// window's reason, status 3 and nothing written; an opened quote is calculated with the
// window's buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include "apoyo_cli.h"
#include "cli/conductor.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "data/catalogo.h"

namespace prueba_cli {
namespace {

std::vector<std::string> Cotizacion(std::vector<std::string> mas) {
    std::vector<std::string> a = {"cotizar", "--nombre", "ana", "--edad", "35", "--fuma", "no", "--numero-agente", "7"};
    a.insert(a.end(), mas.begin(), mas.end());
    return a;
}

TEST(ComoPersona, LoQueLaVentanaNoOfreceSeRechaza) {
    struct Caso {
        std::vector<std::string> opciones;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        // With a sum assured the window disables "Prima Global" (the fields are filled in the
        // window's order, whatever the order of the options).
        {{"--prima-global", "5000", "--suma-asegurada", "1000000", "--linea", "1,pago=20"},
         "La Prima Global no está disponible en la ventana"},
        // An amount of contributions without their number would buy nothing, silently.
        {{"--suma-asegurada", "1000000", "--monto-aportacion", "5000", "--linea", "15,pago=20"},
         "Indique el No. Aportaciones: sin él no se toman el monto ni el fondo final."},
        {{"--suma-asegurada", "1000000", "--aportaciones", "3", "--monto-aportacion", "10,00", "--linea", "15,pago=20"},
         "El Monto de la Aportacion debe ser un número de 0 en adelante."},
        // An increment on a term that offers none.
        {{"--suma-asegurada", "1000000", "--linea", "1,pago=10,incremento=10"}, "Este plan no ofrece incremento"},
    };
    for (const Caso& c : casos) {
        std::string nombre;
        for (const auto& o : c.opciones) nombre += o + " ";
        SCOPED_TRACE(nombre);
        const Ejecucion e = Ejecutar(Cotizacion(c.opciones));
        EXPECT_EQ(e.estado, 3) << e.errores;
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
        EXPECT_EQ(e.salida, "");
    }
}

// A quote saved and opened again is calculated as a person calculates it ("Ca&lcular" on the
// line the editor shows, then "&Generar"): the same figures, and saving it again gives the
// same file.
TEST(ComoPersona, CotizacionAbiertaSeCalculaComoSeGuardo) {
    const auto carpeta = std::filesystem::temp_directory_path() / ("cv_persona_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string q = (carpeta / "q.cvi").string(), r = (carpeta / "r.cvi").string();
    const Ejecucion guardada = Ejecutar(Cotizacion({"--suma-asegurada", "2,000,000", "--formato", "json", "--linea",
                                                    "1,pago=20,participacion=60,beneficios=BIT+MA", "--linea",
                                                    "15,pago=10,participacion=40,beneficios=EG", "--guardar", q}));
    ASSERT_EQ(guardada.estado, 0) << guardada.errores;
    const Ejecucion abierta = Ejecutar({"cotizar", "--abrir", q, "--numero-agente", "7", "--formato", "json", "--guardar", r});
    ASSERT_EQ(abierta.estado, 0) << abierta.errores;
    const Json a = LeerJson(guardada.salida), b = LeerJson(abierta.salida);
    for (const char* clave : {"prima_neta", "prima_total", "primer_recibo", "subsecuentes"})
        EXPECT_EQ(a["primas"][clave].texto(), b["primas"][clave].texto()) << clave;
    ASSERT_EQ(a["primas"]["filas"].size(), b["primas"]["filas"].size());
    for (size_t i = 0; i < a["primas"]["filas"].size(); ++i)
        EXPECT_EQ(a["primas"]["filas"][i]["subtotal"].texto(), b["primas"]["filas"][i]["subtotal"].texto()) << i;
    EXPECT_EQ(LeerArchivo(q), LeerArchivo(r));
    std::filesystem::remove_all(carpeta);
}

}  // namespace
}  // namespace prueba_cli

namespace prueba_cli {
namespace {

using namespace cv::cli;

// Every rider the catalogue listing offers for a product, to an adult and to a minor, is
// priced: a quote with it shows its row with a premium. (The parent's riders were offered for
// products that have no rates for them: listed on the line, neither priced nor printed.)
TEST(ComoPersona, CadaBeneficioOfrecidoSeCotiza) {
    auto catalogo = std::make_shared<const cv::datos::CatalogoProductos>(cv::datos::VincularCatalogo(CV_BASE_MUESTRA));
    Conductor c(catalogo, cv::Fecha{2026, 12, 11}, std::filesystem::temp_directory_path());
    const cv::datos::Tabla& t = *catalogo->tablaProductos;
    const size_t id = *t.Posicion("Id");
    int cotizados = 0;
    for (size_t i = 0; i < t.NumFilas(); ++i) {
        const std::string producto = t.Fila(i)[id].ComoTexto();
        for (const std::string edad : {"35", "10"}) {
            const OfertaProducto oferta = c.Oferta(producto, edad);
            if (oferta.plazos.empty()) continue;
            for (const std::string& beneficio : oferta.beneficios) {
                SCOPED_TRACE("producto " + producto + " edad " + edad + " " + beneficio);
                Peticion p;
                p.nombre = "ana";
                p.edad = edad;
                p.fuma = "no";
                p.numeroAgente = "7";
                p.sumaAsegurada = "500,000";
                p.edadTutor = "40";
                PeticionLinea l;
                l.producto = producto;
                if (producto == "6") {
                    if (edad != "10") l.edadMenor = "5";
                    l.edadAlcanzada = "22";
                } else {
                    // A term the rider covers at this age: the shortest one, or one to age 65.
                    l.pago = oferta.plazos.front().pago == "1" || producto == "26" ? oferta.plazos.front().pago
                                                                                     : oferta.plazos.back().pago;
                }
                l.beneficios = {beneficio};
                p.lineas = {l};
                try {
                    c.Cotizar(p, false);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                    continue;
                }
                const auto& g = c.Ventana().dbgProductosCotizacion;
                bool conPrima = false;
                for (int f = 2; f < g.filas; ++f)
                    conPrima = conPrima || (!g.Celda(f, 0).empty() && cv::ValorNumericoSeguro(cv::Reemplazar(g.Celda(f, 2), ",", ""), 0) > 0);
                EXPECT_TRUE(conPrima) << "sin fila de beneficio con prima";
                ++cotizados;
            }
        }
    }
    EXPECT_GT(cotizados, 60);
}

}  // namespace
}  // namespace prueba_cli
