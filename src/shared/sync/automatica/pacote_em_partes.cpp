/*
 * Cuts a compressed package into slices and puts the slices together again on the other side. The
 * sender works out the count, the views and the header of each slice; the receiver parses that
 * header, then opens and appends the slices strictly in order to a temporary file. Once the count
 * is reached, the text can be read from the file, inflated on the way.
 */
#include "shared/sync/automatica/pacote_em_partes.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/cripto/cripto.h"
#include "shared/sync/gzip.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryFile>
#include <stdexcept>

namespace vallora {

namespace {

// Takes plain decimal digits only, so a sign, a space or an empty text gives nothing. With at most
// eighteen digits the value stays below 10^18, so the sum cannot overflow a qint64.
std::optional<qint64> numero(QByteArrayView texto) {
    if (texto.isEmpty() || texto.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const char c : texto) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Lower case only, the form toHex() writes. An empty text passes, so the length has to be checked
// apart.
bool ehHex(QByteArrayView texto) {
    return std::all_of(texto.begin(), texto.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

constexpr qsizetype tamanhoTransferencia = 32;

// The text of a gzip form in a file.
class ArquivoInflado : public gzip::FluxoInflado {
public:
    ArquivoInflado(const QString& caminho, qint64 tamanho, qint64 limite)
        : FluxoInflado(tamanho, limite)
        , _arquivo(caminho) {
        if (!_arquivo.open(QIODevice::ReadOnly))
            falhar();
    }

protected:
    qsizetype lerComprimido(char* destino, qsizetype maximo) override {
        return static_cast<qsizetype>(_arquivo.read(destino, maximo));
    }

private:
    QFile _arquivo;
};

} // namespace

QByteArray Fatia::cabecalho() const {
    return QByteArray::number(indice) + '/' + QByteArray::number(quantas) + '/' +
           QByteArray::number(total);
}

// Slice 0 of 3 of a whole of 2500 bytes gives "<direcao>-parte:<transferencia>:0/3/2500". Each
// side builds the text from its own numbers, so they must agree on all of them.
QString Fatia::direcaoSelo(QStringView direcao) const {
    return direcao.toString() + QStringLiteral("-parte:") + QString::fromLatin1(transferencia) +
           u':' + QString::fromLatin1(cabecalho());
}

// Rounds up: 2500 bytes cut at 1000 give (2500 + 999) / 1000 = 3. `tamanho` must be above zero.
int Fatia::quantasPara(qint64 total, qint64 tamanho) {
    return static_cast<int>((total + tamanho - 1) / tamanho);
}

// A view into `comprimido`, valid only while those bytes live unchanged. The last slice takes what
// is left: for 2500 bytes cut at 1000, index 2 starts at 2000 and holds 500.
QByteArrayView Fatia::de(const QByteArray& comprimido, qint64 tamanho, int indice) {
    const qint64 inicio = tamanho * indice;
    return QByteArrayView(comprimido).sliced(inicio, std::min(tamanho, comprimido.size() - inicio));
}

QByteArray Fatia::novaTransferencia() {
    return cripto::bytesAleatorios(tamanhoTransferencia / 2).toHex();
}

std::optional<Fatia> Fatia::ler(QByteArrayView transferencia, QByteArrayView parte,
                                qint64 limiteTotal) {
    if (transferencia.size() != tamanhoTransferencia || !ehHex(transferencia))
        return std::nullopt;
    const QList<QByteArray> campos = parte.toByteArray().split('/');
    if (campos.size() != 3)
        return std::nullopt;
    const auto i = numero(campos[0]);
    const auto n = numero(campos[1]);
    const auto total = numero(campos[2]);
    // Every slice holds at least a byte.
    if (!i || !n || !total || *n < 1 || *n > partes::limiteFatias || *i >= *n || *total < *n ||
        *total > limiteTotal)
        return std::nullopt;
    // The casts lose nothing, as `n` is at most limiteFatias and `i` is below `n`.
    return Fatia{transferencia.toByteArray(), static_cast<int>(*i), static_cast<int>(*n), *total};
}

// `proxima` is both the count of slices written and the one index accepted next; `escrito` is the
// sum of their opened sizes.
struct MontagemPacote::Estado {
    QByteArray transferencia;
    int quantas = 0;
    qint64 total = 0;
    int proxima = 0;
    qint64 escrito = 0;
    QTemporaryFile arquivo{QDir::tempPath() + QStringLiteral("/vallora-recebendo-XXXXXX")};
    mutable QMutex mutex;
};

MontagemPacote::MontagemPacote(const Fatia& primeira)
    : _e(std::make_unique<Estado>()) {
    _e->transferencia = primeira.transferencia;
    _e->quantas = primeira.quantas;
    _e->total = primeira.total;
    if (!_e->arquivo.open())
        throw std::runtime_error("pacote em partes: arquivo");
}

MontagemPacote::~MontagemPacote() = default;

void MontagemPacote::adicionar(const CanalSync& canal, QStringView direcao, const Fatia& fatia,
                               QByteArrayView corpo) {
    // Held over the whole step, so another thread sees the counters either before this slice or
    // after it.
    const QMutexLocker trava(&_e->mutex);
    if (fatia.transferencia != _e->transferencia || fatia.quantas != _e->quantas ||
        fatia.total != _e->total || fatia.indice != _e->proxima)
        throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
    const std::optional<QByteArray> aberto =
        canal.abrirSeladoAgora(corpo, fatia.direcaoSelo(direcao));
    if (!aberto || aberto->isEmpty())
        throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
    const bool ultima = fatia.indice + 1 == _e->quantas;
    // For 2500 bytes in 3 slices, sums of 1000 and 2000 pass after the first two; 2500 is refused
    // before the last slice and required at it.
    const qint64 depois = _e->escrito + aberto->size();
    // The slices fill the whole exactly, the last one ending it.
    if (depois > _e->total || (ultima && depois != _e->total) || (!ultima && depois == _e->total))
        throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
    // Flushed because the readers open the file by name through a handle of their own, which would
    // not see bytes still buffered here.
    if (_e->arquivo.write(*aberto) != aberto->size() || !_e->arquivo.flush())
        throw std::runtime_error("pacote em partes: escrita");
    _e->escrito = depois;
    ++_e->proxima;
}

bool MontagemPacote::completa() const {
    const QMutexLocker trava(&_e->mutex);
    return _e->proxima == _e->quantas;
}

int MontagemPacote::proxima() const {
    const QMutexLocker trava(&_e->mutex);
    return _e->proxima;
}

const QByteArray& MontagemPacote::transferencia() const {
    // Set in the constructor and not changed afterwards, so it is read without the lock.
    return _e->transferencia;
}

LeitorPacote MontagemPacote::leitor(std::shared_ptr<const MontagemPacote> montagem) {
    // The lambda shares ownership of the assembly, so the file stays while a reader exists. Each
    // call opens the file anew and starts at the beginning.
    return [montagem = std::move(montagem)](const std::function<void(std::istream&)>& ler) {
        const Estado& e = *montagem->_e;
        if (!montagem->completa())
            return false;
        ArquivoInflado texto(e.arquivo.fileName(), e.total,
                             e.total * CanalSync::fatorDescompressao);
        std::istream entrada(&texto);
        ler(entrada);
        return texto.concluir();
    };
}

QByteArray MontagemPacote::inicio(qsizetype n) const {
    if (!completa())
        return {};
    ArquivoInflado texto(_e->arquivo.fileName(), _e->total,
                         _e->total * CanalSync::fatorDescompressao);
    QByteArray bytes(n, Qt::Uninitialized);
    const auto lidos = texto.sgetn(bytes.data(), n);
    bytes.resize(static_cast<qsizetype>(std::max<std::streamsize>(lidos, 0)));
    return bytes;
}

} // namespace vallora
