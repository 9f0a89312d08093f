#include "app/widgets/searchable_choice.h"

#include <QCompleter>
#include <QLineEdit>

void MakeSearchable(QComboBox* choice) {
    choice->setEditable(true);
    choice->setInsertPolicy(QComboBox::NoInsert);
    QCompleter* completer = choice->completer();
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The typed text is a search, never a choice of its own.
    QObject::connect(choice->lineEdit(), &QLineEdit::editingFinished, choice,
                     [choice] { choice->setEditText(choice->itemText(choice->currentIndex())); });
}
