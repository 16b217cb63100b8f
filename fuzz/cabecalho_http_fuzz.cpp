// The head of an HTTP request as the server reads it (in up to three
// arrivals, as a socket gives them), then its body under a 1 MiB limit: a
// verdict for every input, no crash, no body past the limit.

#include "apoio_fuzz.h"
#include "shared/http/cabecalho_http_p.h"
#include "shared/http/corpo_limitado_p.h"

using namespace vallora;
using namespace vallora::detalhe_http;
namespace http = boost::beast::http;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    if (tamanho < 2)
        return 0;
    const QByteArray entrada = fuzz::bytesDe(dados + 2, tamanho - 2);
    // The first two bytes say where the arrivals end.
    const qsizetype a = std::min<qsizetype>(dados[0], entrada.size());
    const qsizetype b = std::min<qsizetype>(a + dados[1] * 4, entrada.size());
    LeitorCabecalhoHttp leitor(1024);
    LeitorCabecalhoHttp::Estado estado = LeitorCabecalhoHttp::Estado::incompleto;
    for (const qsizetype fim : {a, b, entrada.size()}) {
        estado = leitor.ler(QByteArrayView(entrada).first(fim));
        if (estado != LeitorCabecalhoHttp::Estado::incompleto)
            break;
    }
    if (estado == LeitorCabecalhoHttp::Estado::erro) {
        fuzz::verificar(leitor.statusErro() == 400 || leitor.statusErro() == 431,
                        "a refused head without its status");
        return 0;
    }
    if (estado != LeitorCabecalhoHttp::Estado::pronto || leitor.cabecalho().upgrade)
        return 0;
    fuzz::verificar(leitor.consumido() <= static_cast<std::size_t>(entrada.size()),
                    "the head read past the input");
    http::request_parser<CorpoLimitado> corpo(std::move(leitor.parser()));
    corpo.body_limit(std::numeric_limits<std::uint64_t>::max());
    corpo.eager(true);
    corpo.get().body().limite = 1 << 20;
    if (leitor.cabecalho().semCorpo)
        return 0;
    std::size_t usado = leitor.consumido();
    boost::beast::error_code ec;
    while (usado < static_cast<std::size_t>(entrada.size()) && !corpo.is_done()) {
        const std::size_t n =
            corpo.put(boost::asio::buffer(entrada.constData() + usado, entrada.size() - usado), ec);
        usado += n;
        if (ec || n == 0)
            break;
    }
    fuzz::verificar(corpo.get().body().bytes.size() <= (1 << 20), "a body past its limit");
    return 0;
}
