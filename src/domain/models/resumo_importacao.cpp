/*
 * Keeps the per-label insert counts of a merge and converts the whole summary to JSON and back.
 * Counts live in a list of pairs searched linearly, which preserves the order in which labels
 * first appeared. Reading is all or nothing: the first malformed member throws, and no partial
 * summary is returned.
 */
#include "domain/models/resumo_importacao.h"

namespace vallora {

void ResumoImportacao::somarInseridos(const QString& rotulo, qint64 n) {
    for (auto& [r, total] : inseridos)
        if (r == rotulo) {
            // `total` is a reference into the list, so this updates the stored pair. Adding 2 and
            // then 3 under one label leaves a single entry of 5.
            total += n;
            return;
        }
    inseridos.append({rotulo, n});
}

qint64 ResumoImportacao::inseridosDe(const QString& rotulo) const {
    for (const auto& [r, n] : inseridos)
        if (r == rotulo)
            return n;
    return 0;
}

qint64 ResumoImportacao::totalInseridos() const {
    qint64 total = 0;
    // Audit events are recognised by their label text, so this literal must stay identical to the
    // label used when they are counted.
    for (const auto& [r, n] : inseridos)
        if (r != QLatin1String("Eventos de auditoria"))
            total += n;
    return total;
}

Json ResumoImportacao::toJson() const {
    Json j = Json::object();
    Json mapa = Json::object();
    for (const auto& [r, n] : inseridos)
        mapa[r.toStdString()] = n;
    j["inseridos"] = std::move(mapa);
    j["ignorados"] = ignorados;
    j["conflitosResolvidos"] = conflitosResolvidos;
    Json pendentes = Json::array();
    for (const QString& p : pendentesRevisao)
        pendentes.push_back(p.toStdString());
    j["pendentesRevisao"] = std::move(pendentes);
    j["conflitosParaRever"] = conflitosParaRever;
    return j;
}

QString ResumoImportacao::toJsonTexto() const {
    return QString::fromStdString(toJson().dump());
}

namespace {

// Being noreturn, it lets callers dereference a value right after the check that calls it.
[[noreturn]] void falhar(const char* chave) {
    throw ErroLeitura(
        QStringLiteral("Resumo de importação: \"%1\" inválido").arg(QString::fromLatin1(chave)));
}

// A missing key and a value that yields no integer end in the same error, which names the key.
qint64 inteiro(const Json& j, const char* chave) {
    const auto it = j.find(chave);
    const auto v = it == j.end() ? std::nullopt : inteiroDeJson(*it);
    if (!v)
        falhar(chave);
    return *v;
}

} // namespace

ResumoImportacao ResumoImportacao::fromJson(const Json& j) {
    if (!j.is_object())
        throw ErroLeitura(QStringLiteral("Resumo de importação: objeto JSON esperado"));
    ResumoImportacao r;
    const auto ins = j.find("inseridos");
    if (ins == j.end() || !ins->is_object())
        falhar("inseridos");
    for (const auto& [k, v] : ins->items()) {
        // One bad count rejects the summary, and the error names "inseridos", not the label inside
        // it.
        const auto n = inteiroDeJson(v);
        if (!n)
            falhar("inseridos");
        r.inseridos.append({QString::fromStdString(k), *n});
    }
    r.ignorados = inteiro(j, "ignorados");
    r.conflitosResolvidos = inteiro(j, "conflitosResolvidos");
    const auto pend = j.find("pendentesRevisao");
    if (pend == j.end() || !pend->is_array())
        falhar("pendentesRevisao");
    for (const Json& p : *pend) {
        if (!p.is_string())
            falhar("pendentesRevisao");
        r.pendentesRevisao << QString::fromStdString(p.get_ref<const std::string&>());
    }
    const auto conf = j.find("conflitosParaRever");
    // Absent or null leaves the default of 0, but a present value of the wrong type still throws.
    if (conf != j.end() && !conf->is_null()) {
        const auto n = inteiroDeJson(*conf);
        if (!n)
            falhar("conflitosParaRever");
        r.conflitosParaRever = *n;
    }
    return r;
}

} // namespace vallora
