// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QTranslator;

// The languages the game speaks: Russian, in which its texts are written, and English.
enum class Language { Russian, English };

// The first of the desktop's user-interface languages that the game has; English for
// languages it lacks; Russian where none is chosen (the C or POSIX locale). An override of
// "ru" or "en" wins over all.
Language pickLanguage(const QStringList &uiLanguages, const QString &override = {});
// The player's language: RILVO_LANGUAGE, else the desktop's.
Language playerLanguage();
// A translator for the game's own texts in `language`, or none for Russian, their source.
QTranslator *gameTranslator(Language language, QObject *parent = nullptr);
// The same for Qt's own texts (buttons, file dialogs): none for English, Qt's source.
QTranslator *qtTranslator(Language language, QObject *parent = nullptr);
// `source` in the player's language before an application object exists to install a translator.
QString translateEarly(const char *context, const char *source);
