#pragma once

#include <QString>

#include <span>

// One section of the apps page; title and description are English texts shown through mt.
struct MivoSection {
    QString id;
    QString emoji;
    QString title;
    QString description;
};

// The five sections, in the order of the apps page.
std::span<const MivoSection> mivoSections();
bool isMivoSection(const QString &id);
