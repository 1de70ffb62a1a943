#pragma once

namespace accounts {

// "Einfügeposition": where a new element of the chart goes ("Wo möchten Sie das neue Element
// einfügen?"). Closing it by its frame chooses nothing.
class TInsertInTree {
public:
    bool Vor_AktNode = false;      // "Vor selektiertem Element" (Tag 1)
    bool An_SubList = false;       // "Ans Ende der Subliste" (Tag 2)
    bool cxButton2_Enabled = true;  // an account has no sub-list: not offered there

    // `subListPossible`: the selected element is a group or super-group.
    void FormShow(bool subListPossible = true)
    {
        Vor_AktNode = false;
        An_SubList = false;
        cxButton2_Enabled = subListPossible;
    }
    void EinfuegePosition(int tag)
    {
        Vor_AktNode = tag == 1;
        An_SubList = tag == 2;
    }
};

}  // namespace accounts
