#pragma once

namespace posting {

struct EngineState;
struct PostingInput;
struct PostingState;

// Works out the amounts the posting stages and the layout share, rounding the booking to cents
// once: the booking's whole in base and foreign currency and, with a VAT code, its net and VAT
// part, the VAT part taking the remainder so that the parts add up to the whole that is stored.
// A net-based code's whole is the net plus its VAT.
//
//     gross 0.21 at 7.7 %        ->  whole 0.21, net 0.20, VAT 0.01
//     net 10.01 at 7.7 % (N)     ->  whole 10.78, net 10.01, VAT 0.77
//     converted 108.6957 CHF     ->  whole 108.70
void WorkOutAmounts(const PostingInput& input, const EngineState& engine, PostingState& posting);

}  // namespace posting
