#include "shared/backup/pacote_dados.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/cripto/cripto.h"

namespace vallora::pacote_dados {

namespace {

[[noreturn]] void corrompido() {
    throw RegraNegocioException(QString::fromUtf16(mensagens_backup::conteudoCorrompido));
}

} // namespace

QByteArray texto(const JsonOrdenado& dados) {
    const std::string s = dados.dump();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QString hashDe(const JsonOrdenado& dados) {
    return cripto::sha256Hex(texto(dados));
}

QByteArray empacotar(const JsonOrdenado& dados) {
    // Written out by hand to spare a second serialisation of the whole
    // package; the bytes are those of {"hash": h, "dados": dados}.dump().
    const QByteArray corpo = texto(dados);
    const QByteArray hash = cripto::sha256(corpo).toHex();
    QByteArray saida;
    saida.reserve(corpo.size() + hash.size() + 20);
    saida.append("{\"hash\":\"").append(hash).append("\",\"dados\":").append(corpo).append('}');
    return saida;
}

std::optional<QString> hashDeclarado(QByteArrayView bytes) {
    static constexpr QByteArrayView inicio = "{\"hash\":\"";
    if (bytes.size() < inicio.size() + 65 || !bytes.startsWith(inicio) ||
        bytes[inicio.size() + 64] != '"')
        return std::nullopt;
    const QByteArrayView hash = bytes.sliced(inicio.size(), 64);
    for (const char c : hash) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    return QString::fromLatin1(hash);
}

Aberto abrir(const QByteArray& bytes) {
    JsonOrdenado raiz;
    try {
        raiz = JsonOrdenado::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    } catch (const std::exception&) {
        corrompido();
    }
    if (!raiz.is_object()) {
        corrompido();
    }
    const auto dados = raiz.find("dados");
    const auto hash = raiz.find("hash");
    if (dados == raiz.end() || !dados->is_object() || hash == raiz.end() || !hash->is_string()) {
        corrompido();
    }
    const QString recebido = QString::fromStdString(hash->get<std::string>());
    if (hashDe(*dados) != recebido) {
        corrompido();
    }
    return Aberto{std::move(*dados), recebido};
}

} // namespace vallora::pacote_dados
