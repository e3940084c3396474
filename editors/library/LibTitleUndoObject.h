#pragma once

#include "memory/undoObject.h"

#include <QString>

class CLibOperatorBasic;

// The undo step of a rename: the title the entry had.
class LibTitleUndoObject : public undoObject
{
public:
    LibTitleUndoObject(CLibOperatorBasic* libOperator, unsigned int number);

    void execute() override;

    const QString& title() const { return m_title; }

private:
    CLibOperatorBasic* m_operator;
    QString m_title;
    unsigned int m_number;
};
