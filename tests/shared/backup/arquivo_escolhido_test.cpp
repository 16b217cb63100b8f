// A picked file is told to be a backup or not by its head, never read whole
// for that; a real backup is then opened and merged from the file on disk a
// block at a time.

#include "domain/exceptions/regra_negocio_exception.h"
#include "esperar_futuro.h"
#include "shared/backup/arquivo_backup_gateway_plugin.h"
#include "shared/backup/backup_service.h"
#include "shared/backup/cifra_backup.h"
#include "shared/backup/mensagens_backup.h"
#include "vetores.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>

namespace vallora {
namespace {

namespace m = mensagens_backup;
using teste::esperar;

QString msg(const char16_t* t) {
    return QString::fromUtf16(t);
}

// A file of `tamanho` bytes, `inicio` and then `enchimento` over and over,
// made up as it is read and counting what was read.
class FonteGerada final : public ArquivoBackup::Fonte {
public:
    // The filling needs at least one byte, because the reader takes a remainder by its size once
    // it is past the beginning.
    FonteGerada(QByteArray inicio, QByteArray enchimento, qint64 tamanho)
        : _inicio(std::move(inicio))
        , _enchimento(std::move(enchimento))
        , _tamanho(tamanho) {}

    qint64 tamanho() const override { return _tamanho; }
    // The reader keeps a reference to this source, which must outlive it. Each reader starts at
    // position 0.
    std::unique_ptr<ArquivoBackup::Leitor> abrir() const override {
        return std::make_unique<Leitor>(*this);
    }
    // The total runs over all readers of this source, so bytes read twice count twice.
    qint64 lidos() const { return _lidos; }

private:
    class Leitor final : public ArquivoBackup::Leitor {
    public:
        explicit Leitor(const FonteGerada& f)
            : _f(f) {}
        qint64 ler(char* destino, qint64 maximo) override {
            // At the end k is 0, and after a seek beyond it k is negative; the loop then does
            // nothing and the result is clamped to 0. With an 11-byte beginning, position 13
            // yields the filling's third byte.
            const qint64 k = std::min(maximo, _f._tamanho - _posicao);
            for (qint64 i = 0; i < k; ++i, ++_posicao) {
                destino[i] = _posicao < _f._inicio.size()
                                 ? _f._inicio[_posicao]
                                 : _f._enchimento[(_posicao - _f._inicio.size()) %
                                                  _f._enchimento.size()];
            }
            _f._lidos += std::max<qint64>(k, 0);
            return std::max<qint64>(k, 0);
        }
        void posicionar(qint64 posicao) override { _posicao = posicao; }

    private:
        const FonteGerada& _f;
        qint64 _posicao = 0;
    };

    QByteArray _inicio, _enchimento;
    qint64 _tamanho;
    // Mutable because readers count through a const reference, and atomic so that they may do so
    // from different threads.
    mutable std::atomic<qint64> _lidos{0};
};

// The header or the refusal's message.
QString cabecalhoOuRecusa(const ArquivoBackup& a) {
    try {
        const JsonOrdenado c = CifraBackup::lerCabecalho(a);
        // A missing name gives the marker, while a name that is not text makes value throw and
        // ends in the last handler.
        return QString::fromStdString(c.value("estacionamentoNome", std::string("<sem nome>")));
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    } catch (const std::exception&) {
        return QStringLiteral("<outra falha>");
    }
}

// Widened before the shift, since sizes such as 4 GiB do not fit in 32 bits.
constexpr qint64 GiB = qint64(1) << 30;
constexpr qint64 MiB = qint64(1) << 20;

TEST(ArquivoEscolhido, OQueNaoEhBackupEhRecusadoPelaCabeca) {
    const QByteArray real = teste::vetorTexto("arquivo1000");
    // Cuts the vector just before its kdf member, which leaves the whole header and nothing of
    // what is needed to decrypt.
    const QByteArray cabeca = real.left(real.indexOf(",\"kdf\""));
    struct Caso {
        const char* nome;
        QByteArray inicio, enchimento;
        QString esperado;
        // The most bytes that may be read before the answer. It is 64 KiB where the first bytes
        // settle the matter, and 2 MiB where blanks, an unclosed text or a long array hide it.
        qint64 leituraMaxima;
    };
    const Caso casos[] = {
        {"uma imagem", "\x89PNG\r\n\x1a\n", "\x01\x02", msg(m::naoEhBackup), 64 * 1024},
        {"texto sem chaves", "nome;placa\n", "ABC1D23;Pátio\n", msg(m::naoEhBackup), 64 * 1024},
        {"brancos sem fim", "", " \n", msg(m::naoEhBackup), 2 * MiB},
        {"um objeto com um texto sem fim", "{\"formato\":\"estacionamento-backup\",\"x\":\"", "a",
         msg(m::naoEhBackup), 2 * MiB},
        {"o cabeçalho depois de um MiB", "{\"x\":[" + QByteArray(MiB, '1') + "],", " ",
         msg(m::naoEhBackup), 2 * MiB},
        {"outro formato", "{\"formato\":\"outro\",\"versao\":1,\"cabecalho\":{}}", " ",
         msg(m::naoEhBackup), 64 * 1024},
        {"outra versão", "{\"formato\":\"estacionamento-backup\",\"versao\":2,\"cabecalho\":{}",
         "!", msg(m::versaoNaoSuportada), 64 * 1024},
        // A real file's head and then anything: the header is read, the rest
        // is left for the opening.
        {"a cabeça de um backup", cabeca, QByteArray(1, '\0'), "Estacionamento São João",
         64 * 1024},
    };
    for (const Caso& c : casos) {
        // The 4 GiB exist only as a number, so the case costs neither memory nor disk. Sharing the
        // source lets its count be read after the ArquivoBackup is gone.
        auto fonte = std::make_shared<FonteGerada>(c.inicio, c.enchimento, 4 * GiB);
        EXPECT_EQ(cabecalhoOuRecusa(ArquivoBackup(fonte)), c.esperado) << c.nome;
        EXPECT_LE(fonte->lidos(), c.leituraMaxima) << c.nome;
    }
    EXPECT_EQ(cabecalhoOuRecusa(ArquivoBackup::emMemoria(real)), "Estacionamento São João");
}

// Bytes this process has read from files so far.
qint64 lidosPeloProcesso() {
    QFile io(QStringLiteral("/proc/self/io"));
    EXPECT_TRUE(io.open(QIODevice::ReadOnly));
    // The rchar counter grows with every read call of the process, cached or not, so only the
    // difference between two readings says anything about one operation.
    for (const QByteArray& linha : io.readAll().split('\n'))
        if (linha.startsWith("rchar:"))
            return linha.mid(6).trimmed().toLongLong();
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

class Dialogos final : public DialogoArquivos {
public:
    // The path that each opening dialog answers with; saving is answered as dismissed.
    QString caminho;
    QFuture<std::optional<QString>> escolherParaAbrir() override {
        return QtFuture::makeReadyFuture(std::optional(caminho));
    }
    QFuture<std::optional<QString>> escolherParaSalvar(QString) override {
        return QtFuture::makeReadyFuture(std::optional<QString>());
    }
};

TEST(ArquivoEscolhido, UmArquivoGrandeQueNaoEhBackupNaoEhLidoInteiro) {
    QTemporaryDir pasta;
    Dialogos dialogos;
    dialogos.caminho = pasta.filePath("filme.mp4");
    {
        // Three GiB that take no room: a sparse file after a few bytes.
        QFile f(dialogos.caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The literal is split after \x18 because the f that follows is a hexadecimal digit and
        // would be taken into the escape.
        f.write(QByteArray("\0\0\0\x18" "ftypmp42", 12));
        ASSERT_TRUE(f.resize(3 * GiB));
    }
    ArquivoBackupGatewayPlugin gateway(dialogos, pasta.path());
    // Taken before the file is picked, so that reads made by the picking count as well.
    const qint64 antes = lidosPeloProcesso();
    const std::optional<ArquivoBackup> escolhido = esperar(gateway.escolher());
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->tamanho(), 3 * GiB);
    EXPECT_EQ(cabecalhoOuRecusa(*escolhido), msg(m::naoEhBackup));
    // The limit leaves room for other reads of the process and is still far below the 3 GiB of the
    // file.
    EXPECT_LT(lidosPeloProcesso() - antes, 2 * MiB);
}

TEST(ArquivoEscolhido, EnvelopeSemOCifradoAcimaDeUmMiBNaoEhBackup) {
    const QByteArray real = teste::vetorTexto("arquivo1000");
    QByteArray inchado = real;
    // The padding goes inside kdf, after the header. Reading the header therefore still succeeds,
    // while opening has to get past 2 MiB that are not encrypted data.
    inchado.insert(inchado.indexOf("\"sal\""), "\"extra\":\"" + QByteArray(2 * MiB, 'x') + "\",");
    EXPECT_EQ(cabecalhoOuRecusa(ArquivoBackup::emMemoria(inchado)), "Estacionamento São João");
    const QString senha = QString::fromStdString(teste::vetores().at("senha"));
    try {
        // The password is the right one, so it cannot be the reason for the refusal.
        BackupCifrado::abrir(ArquivoBackup::emMemoria(inchado), senha);
        ADD_FAILURE() << "opened";
    } catch (const RegraNegocioException& e) {
        EXPECT_EQ(e.mensagem(), msg(m::naoEhBackup));
    }
}

} // namespace
} // namespace vallora
