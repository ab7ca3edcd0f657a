#include "flow/tutorial/TutorialModel.h"

namespace Veltrasko {

std::string_view TutorialNameText(TutorialModel::TutorialName name) {
    switch (name) {
        case TutorialModel::TutorialName::Empty: return "Empty";
        case TutorialModel::TutorialName::Tutorial1: return "Tutorial1";
        case TutorialModel::TutorialName::Tutorial2: return "Tutorial2";
        case TutorialModel::TutorialName::Tutorial3: return "Tutorial3";
    }
    return "Empty";
}

}  // namespace Veltrasko
