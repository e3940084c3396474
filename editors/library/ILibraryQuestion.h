#pragma once

#include <QString>

// How a library command asks the user: the window supplies it, so that the command runs its
// checks and questions while it holds no lock of the server. A refusal shows a modal message
// with one OK button; a question has Yes and No and answers true for Yes.
class ILibraryQuestion
{
public:
    virtual ~ILibraryQuestion() = default;

    virtual void refuse(const QString& text) = 0;
    virtual bool confirm(const QString& text) = 0;
};
