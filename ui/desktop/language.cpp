// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "language.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

// Chooses between Russian and English and builds the translators that the choice calls for. An
// exact override decides first, then the first match in the desktop's list, then the fallback. The
// game's texts are written in Russian and Qt's in English, so gameTranslator and qtTranslator
// return null for opposite languages. Both also return null when loading fails, so null alone does
// not tell which case it was.
Language pickLanguage(const QStringList &uiLanguages, const QString &override)
{
    if (override == QLatin1String("ru"))
        return Language::Russian;
    if (override == QLatin1String("en"))
        return Language::English;
    bool chosen = false;
    // Order decides: for "de", "ru", "en" the first entry only sets chosen, and the second returns
    // Russian.
    for (const QString &name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Russian)
            return Language::Russian;
        if (language == QLocale::English)
            return Language::English;
        // "C" and "POSIX" name no language; a name Qt does not know still says the player chose one.
        if (language != QLocale::C && !name.isEmpty())
            chosen = true;
    }
    return chosen ? Language::English : Language::Russian;
}

Language playerLanguage()
{
    return pickLanguage(QLocale::system().uiLanguages(), qEnvironmentVariable("RILVO_LANGUAGE"));
}

QTranslator *gameTranslator(Language language, QObject *parent)
{
    if (language == Language::Russian)
        return nullptr;
    auto translator = std::make_unique<QTranslator>(parent);
    // Embedded by the build: a missing file is a broken build, which the tests catch.
    if (!translator->load(QStringLiteral(":/i18n/rilvo_en.qm")))
        return nullptr;
    // From here the parent deletes the translator, or the caller does where there is no parent.
    return translator.release();
}

QTranslator *qtTranslator(Language language, QObject *parent)
{
    if (language == Language::English)
        return nullptr;
    auto translator = std::make_unique<QTranslator>(parent);
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator.release();
}

QString translateEarly(const char *context, const char *source)
{
    const std::unique_ptr<QTranslator> translator(gameTranslator(playerLanguage()));
    const QString text = translator ? translator->translate(context, source) : QString();
    // An empty translation means the text was not found, so the source is shown instead.
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}
