#include "shared/backup/cifra_backup.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/cripto/cripto.h"

#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <stdexcept>

namespace vallora {

namespace {

[[noreturn]] void falhar(const char16_t* mensagem) {
    throw RegraNegocioException(QString::fromUtf16(mensagem));
}

// A member that must be a text in standard Base64.
std::optional<QByteArray> lerBase64(const JsonOrdenado& objeto, const char* chave) {
    const auto it = objeto.find(chave);
    if (it == objeto.end() || !it->is_string()) {
        return std::nullopt;
    }
    const auto& texto = it->get_ref<const std::string&>();
    const auto r = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(texto.data(), static_cast<qsizetype>(texto.size())),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!r) {
        return std::nullopt;
    }
    return *r;
}

const JsonOrdenado* objetoMembro(const JsonOrdenado& pai, const char* chave) {
    const auto it = pai.find(chave);
    return it != pai.end() && it->is_object() ? &*it : nullptr;
}

QByteArray utf8(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QFuture<QByteArray> CifraBackup::cifrar(JsonOrdenado cabecalho, QByteArray texto, QString senha) {
    // The random draws happen here, on the caller's long-lived thread: OpenSSL
    // keeps a random generator per thread, and a pool worker's one would only
    // be released when the worker exits.
    QByteArray sal = cripto::bytesAleatorios(tamanhoSal);
    QByteArray nonce = cripto::bytesAleatorios(cripto::tamanhoNonceGcm);
    return QtConcurrent::run([cabecalho = std::move(cabecalho), texto = std::move(texto),
                              senha = std::move(senha), sal = std::move(sal),
                              nonce = std::move(nonce)]() {
        const cripto::EstadoDaThreadOpenSsl estado;
        return montar(cabecalho, texto, senha, sal, nonce, iteracoes);
    });
}

QFuture<BackupDecifrado> CifraBackup::decifrar(QByteArray arquivo, QString senha) {
    return QtConcurrent::run([arquivo = std::move(arquivo), senha = std::move(senha)]() {
        const cripto::EstadoDaThreadOpenSsl estado;
        return decifrarAgora(arquivo, senha);
    });
}

QByteArray CifraBackup::cifrarAgora(const JsonOrdenado& cabecalho, const QByteArray& texto,
                                    const QString& senha) {
    // The salt is drawn first, then the nonce.
    const QByteArray sal = cripto::bytesAleatorios(tamanhoSal);
    const QByteArray nonce = cripto::bytesAleatorios(cripto::tamanhoNonceGcm);
    return montar(cabecalho, texto, senha, sal, nonce, iteracoes);
}

QByteArray CifraBackup::montar(const JsonOrdenado& cabecalho, const QByteArray& texto,
                               const QString& senha, const QByteArray& sal, const QByteArray& nonce,
                               int iteracoesKdf) {
    const QByteArray chave = cripto::pbkdf2Sha256(senha.toUtf8(), sal, iteracoesKdf);
    const QByteArray aad = utf8(cabecalho.dump());
    const auto selado = cripto::aes256GcmCifrarSeparado(chave, nonce, texto, aad);

    // The envelope is written out by hand so that the ciphertext's Base64
    // (most of the file) is not copied into a JSON tree and out again; the
    // bytes are those of the ordered_json object
    //   {"formato","versao","cabecalho","kdf":{...},"cifra":{...}}
    // dumped compactly (Base64 needs no escaping).
    const QByteArray& textoCabecalho = aad;
    const QByteArray dados64 = selado.cifrado.toBase64();
    QByteArray arquivo;
    arquivo.reserve(dados64.size() + textoCabecalho.size() + 256);
    arquivo.append("{\"formato\":\"estacionamento-backup\",\"versao\":1,\"cabecalho\":")
        .append(textoCabecalho)
        .append(",\"kdf\":{\"algoritmo\":\"pbkdf2-hmac-sha256\",\"iteracoes\":")
        .append(QByteArray::number(iteracoesKdf))
        .append(",\"sal\":\"")
        .append(sal.toBase64())
        .append("\"},\"cifra\":{\"algoritmo\":\"aes-256-gcm\",\"nonce\":\"")
        .append(nonce.toBase64())
        .append("\",\"dados\":\"")
        .append(dados64)
        .append("\",\"mac\":\"")
        .append(selado.tag.toBase64())
        .append("\"}}");
    return arquivo;
}

JsonOrdenado CifraBackup::_envelope(const QByteArray& arquivo) {
    JsonOrdenado raiz =
        JsonOrdenado::parse(arquivo.constBegin(), arquivo.constEnd(), nullptr, false);
    if (!raiz.is_object()) { // a parse failure gives a discarded value
        falhar(mensagens_backup::naoEhBackup);
    }
    const auto formato = raiz.find("formato");
    if (formato == raiz.end() || !formato->is_string() ||
        formato->get_ref<const std::string&>() != "estacionamento-backup") {
        falhar(mensagens_backup::naoEhBackup);
    }
    const auto versao = raiz.find("versao");
    if (versao == raiz.end() || !versao->is_number_integer() || versao->get<qint64>() != 1) {
        falhar(mensagens_backup::versaoNaoSuportada);
    }
    return raiz;
}

JsonOrdenado CifraBackup::lerCabecalho(const QByteArray& arquivo) {
    JsonOrdenado raiz = _envelope(arquivo);
    const auto it = raiz.find("cabecalho");
    if (it == raiz.end() || !it->is_object()) {
        throw std::runtime_error("backup sem cabeçalho");
    }
    return std::move(*it);
}

BackupDecifrado CifraBackup::decifrarAgora(const QByteArray& arquivo, const QString& senha) {
    const JsonOrdenado raiz = _envelope(arquivo);
    const JsonOrdenado* cabecalho = objetoMembro(raiz, "cabecalho");
    const JsonOrdenado* kdf = objetoMembro(raiz, "kdf");
    const JsonOrdenado* cifra = objetoMembro(raiz, "cifra");
    if (!cabecalho || !kdf || !cifra) {
        falhar(mensagens_backup::arquivoCorrompido);
    }
    const auto it = kdf->find("iteracoes");
    if (it == kdf->end() || !it->is_number_integer()) {
        falhar(mensagens_backup::arquivoCorrompido);
    }
    // Read as unsigned when the parser kept it so, to keep huge values apart
    // from negative ones.
    const bool foraDaFaixa =
        it->is_number_unsigned()
            ? it->get<quint64>() < static_cast<quint64>(iteracoesMinimas) ||
                  it->get<quint64>() > static_cast<quint64>(iteracoesMaximas)
            : it->get<qint64>() < iteracoesMinimas || it->get<qint64>() > iteracoesMaximas;
    if (foraDaFaixa) {
        falhar(mensagens_backup::arquivoCorrompido);
    }
    const int iteracoesKdf = static_cast<int>(it->get<qint64>());
    const auto sal = lerBase64(*kdf, "sal");
    const auto nonce = lerBase64(*cifra, "nonce");
    const auto dados = lerBase64(*cifra, "dados");
    const auto mac = lerBase64(*cifra, "mac");
    // GCM takes shorter nonces and tags, but the format has exactly 12 and 16
    // bytes: anything else is a damaged file, never a weaker check.
    if (!sal || !nonce || !dados || !mac || nonce->size() != cripto::tamanhoNonceGcm ||
        mac->size() != cripto::tamanhoTagGcm) {
        falhar(mensagens_backup::arquivoCorrompido);
    }

    const QByteArray chave = cripto::pbkdf2Sha256(senha.toUtf8(), *sal, iteracoesKdf);
    auto texto =
        cripto::aes256GcmDecifrarSeparado(chave, *nonce, *dados, *mac, utf8(cabecalho->dump()));
    if (!texto) {
        falhar(mensagens_backup::senhaIncorreta);
    }
    return BackupDecifrado{*cabecalho, std::move(*texto)};
}

} // namespace vallora
